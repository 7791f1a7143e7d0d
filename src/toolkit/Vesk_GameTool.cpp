#include "toolkit/Vesk_GameTool.h"

namespace {

std::string TwoDigits(int value)
{
    if (value == 0)
        return "00";
    std::string text = std::to_string(value);
    return text.size() == 1 ? "0" + text : text;
}

} // namespace

std::string Vesk_GameTool::TimeString(int second, int strCount)
{
    const int m = second / 6000;
    const int s = (second - m * 6000) / 100;
    const int c = second - (m * 6000 + s * 100);
    if (strCount == 1)
        return TwoDigits(c);
    if (strCount == 2)
        return TwoDigits(s) + ":" + TwoDigits(c);
    return TwoDigits(m) + ":" + TwoDigits(s) + ":" + TwoDigits(c);
}

// Play times as minutes:seconds:hundredths.
#include "toolkit/Vesk_GameTool.h"

#include <gtest/gtest.h>

TEST(Vesk_GameTool, TimeStringTable)
{
    struct Case {
        int second;
        int strCount;
        const char* text;
    };
    // The first number counts hundredths of a second: 6543 is 65 s and 43 hundredths, hence
    // 01:05:43. A count of 1 or 2 keeps only the last fields, even when minutes are dropped (12345
    // gives 03:45); 0, 4 and -1 give all three.
    const Case cases[] = {
        {0, 3, "00:00:00"},     {6543, 3, "01:05:43"}, {6543, 2, "05:43"},     {6543, 1, "43"},
        {99, 3, "00:00:99"},    {600000, 3, "100:00:00"}, {5999, 3, "00:59:99"}, {6000, 3, "01:00:00"},
        {100, 3, "00:01:00"},   {7, 3, "00:00:07"},    {6543, 0, "01:05:43"},  {6543, 4, "01:05:43"},
        {6543, -1, "01:05:43"}, {12345, 2, "03:45"},   {0, 1, "00"},           {61234567, 3, "10205:45:67"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vesk_GameTool::TimeString(c.second, c.strCount), c.text) << c.second << ", " << c.strCount;
    EXPECT_EQ(Vesk_GameTool::TimeString(6543), "01:05:43");
}

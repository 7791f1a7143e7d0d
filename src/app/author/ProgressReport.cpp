/*
 * Shows the progress of long work from a thread of its own, while the workers do no more than
 * raise an atomic counter. The constructor starts that thread unless the style is Quiet; it wakes
 * at a fixed interval, reads the counter and the clock, and draws. The destructor sets a flag
 * under the mutex, wakes the thread and joins it, and only then draws the finished bar, so two
 * threads never draw at once.
 */
#include "app/author/ProgressReport.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBarWidth = 30;
constexpr std::chrono::milliseconds kBarEvery(100);

std::string Duration(double seconds)
{
    // Rounded before it is split, so 59.6 becomes 60 and reads "1 min 00 s", never "60 s".
    const long whole = std::lround(seconds);
    if (whole < 60)
        return std::to_string(whole) + " s";
    const long minutes = whole / 60;
    std::string rest = std::to_string(whole % 60);
    return std::to_string(minutes) + " min " + (rest.size() < 2 ? "0" : "") + rest + " s";
}

} // namespace

ProgressReport::Style ProgressReport::StyleFor(std::FILE* out, bool quiet)
{
    if (quiet)
        return Style::Quiet;
    return isatty(fileno(out)) ? Style::Bar : Style::Lines;
}

ProgressReport::ProgressReport(std::FILE* out, Style style, int total, std::string what, std::chrono::milliseconds lineEvery)
    : out_(out), style_(style), total_(total), what_(std::move(what)), lineEvery_(lineEvery)
{
    if (style_ != Style::Quiet)
        thread_ = std::thread([this] { Run(); });
}

ProgressReport::~ProgressReport()
{
    if (!thread_.joinable())
        return;
    {
        // Set under the mutex, so the change cannot fall between Run's test of the flag and its
        // going to sleep, where the wake-up would be lost.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    if (style_ == Style::Bar)
        Draw(true);
}

std::string ProgressReport::Text(int done, int total, double seconds)
{
    std::string text = std::to_string(done) + " of " + std::to_string(total) + " level" + (total == 1 ? "" : "s") + ", " +
                       Duration(seconds) + " so far";
    // Assumes the remaining levels take the average time so far: 3 of 8 in 12 s gives 12 * 5 / 3 =
    // 20 s.
    if (done > 0 && done < total)
        text += ", about " + Duration(seconds * (total - done) / done) + " left";
    return text;
}

void ProgressReport::Run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    const std::chrono::milliseconds every = style_ == Style::Bar ? kBarEvery : lineEvery_;
    // A timeout with the flag unset returns false and draws; the flag ends the loop. The first
    // drawing therefore comes one interval after the start.
    while (!wake_.wait_for(lock, every, [this] { return stopping_; }))
        Draw(false);
}

void ProgressReport::Draw(bool last)
{
    // Capped at the total, which keeps the count of blanks in the bar from going negative.
    const int done = std::min(done_.load(), total_);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    if (style_ == Style::Lines) {
        std::fprintf(out_, "%s: %s\n", what_.c_str(), Text(done, total_, seconds).c_str());
    } else {
        // Whole-number division: 3 of 8 fills 90 / 8 = 11 of 30 places. A total of 0 shows a full
        // bar instead of dividing by zero.
        const int filled = total_ > 0 ? done * kBarWidth / total_ : kBarWidth;
        // Spaces after the text wipe what a longer line before left behind.
        std::fprintf(out_, "\r[%s%s] %s   ", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                     std::string(static_cast<std::size_t>(kBarWidth - filled), ' ').c_str(), Text(done, total_, seconds).c_str());
        if (last)
            std::fputc('\n', out_);
    }
    std::fflush(out_);
}

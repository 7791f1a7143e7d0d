// The progress of long work: what the bar and the plain lines say, and when.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <unistd.h>

#include "app/author/ProgressReport.h"

namespace {

// The lines written to the file at `path` so far.
long LinesIn(const char* path)
{
    std::ifstream in(path);
    return std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
}

// Everything a report wrote, read back from its file.
std::string Written(std::FILE* file)
{
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

} // namespace

TEST(ProgressReport, TheTextGivesDoneOfTotalTheTimeAndAnEstimate)
{
    const std::pair<std::string, std::string> cases[] = {
        {ProgressReport::Text(0, 8, 3.2), "0 of 8 levels, 3 s so far"},
        {ProgressReport::Text(2, 8, 10), "2 of 8 levels, 10 s so far, about 30 s left"},
        {ProgressReport::Text(1, 3, 75), "1 of 3 levels, 1 min 15 s so far, about 2 min 30 s left"},
        {ProgressReport::Text(1, 1, 4), "1 of 1 level, 4 s so far"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);
}

TEST(ProgressReport, ABarOnATerminalLinesElsewhereNothingWhenQuiet)
{
    std::FILE* bar = std::tmpfile();
    {
        ProgressReport report(bar, ProgressReport::Style::Bar, 4, "pack build");
        for (int i = 0; i < 4; ++i)
            report.LevelDone();
    }
    const std::string drawn = Written(bar);
    EXPECT_EQ(drawn.rfind("\r[##############################] 4 of 4 levels, 0 s so far"), drawn.rfind('\r')) << drawn;
    EXPECT_EQ(drawn.back(), '\n') << "the bar's line is ended when the work is";

    // The lines come from the report's own thread, which a busy machine may wake late: wait
    // for two of them (ten seconds at most) rather than for a fixed time.
    char linesPath[] = "/tmp/progress-lines-XXXXXX";
    std::FILE* lines = fdopen(mkstemp(linesPath), "w+");
    ASSERT_NE(lines, nullptr);
    {
        ProgressReport report(lines, ProgressReport::Style::Lines, 4, "pack build", std::chrono::milliseconds(40));
        report.LevelDone();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (LinesIn(linesPath) < 2 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    unlink(linesPath);
    const std::string logged = Written(lines);
    EXPECT_EQ(logged.find('\r'), std::string::npos);
    EXPECT_EQ(logged.rfind("pack build: 1 of 4 levels, 0 s so far, about 0 s left\n", 0), 0u) << logged;
    EXPECT_GE(std::count(logged.begin(), logged.end(), '\n'), 2) << "one line every interval";

    std::FILE* quiet = std::tmpfile();
    {
        ProgressReport report(quiet, ProgressReport::Style::Quiet, 4, "pack build", std::chrono::milliseconds(1));
        report.LevelDone();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(Written(quiet), "");
}

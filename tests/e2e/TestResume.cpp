// A play left by any way out is taken up again at the next start: the same lines, undo steps
// and clock, however the game ended; a win or a restart leaves nothing to take up.
#include "GameRun.h"

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

namespace {

// The frame the level's board is ready on, for any board of the tests, and the frames
// between the cells drawn: every cell entered plays a sound, so the trace has a line at
// least that often while the lines are drawn.
constexpr long kDrawFrom = 120;
constexpr long kCellFrames = 8;

// Draws the solution lines of `pairs` (as the trace's first screen event gives them) one
// cell at a time from kDrawFrom, a press per line; the last line's last cell is left out, so
// the level is never won. `end` is the frame of the last release.
std::string DrawingScript(const nlohmann::json& pairs, long& end)
{
    long frame = kDrawFrom;
    std::string script;
    for (size_t k = 0; k < pairs.size(); ++k) {
        const nlohmann::json& line = pairs[k]["line"];
        const size_t cells = k + 1 == pairs.size() ? line.size() - 1 : line.size();
        for (size_t n = 0; n < cells; ++n) {
            const char* action = n == 0 ? "down" : "move";
            script += std::to_string(frame) + " cell " + action + " " + std::to_string(line[n][0].get<int>()) + " " +
                      std::to_string(line[n][1].get<int>()) + "\n";
            frame += kCellFrames;
        }
        script += std::to_string(frame) + " cell up " + std::to_string(line[cells - 1][0].get<int>()) + " " +
                  std::to_string(line[cells - 1][1].get<int>()) + "\n";
        end = frame;
        frame += 30;
    }
    return script;
}

} // namespace

class Resume : public GameRun {
protected:
    // A script that draws the solution of the level `start` opens, written to the folder;
    // `end` is the frame of its last release.
    std::string ScriptFor(std::vector<std::string> start, long& end)
    {
        start.insert(start.end(), {"--frames", std::to_string(kDrawFrom)});
        EXPECT_EQ(Run(start), 0);
        nlohmann::json pairs;
        for (const auto& e : Events("screen"))
            if (e.contains("level"))
                pairs = e["level"];
        EXPECT_FALSE(pairs.empty());
        std::filesystem::remove_all(folder / "data");
        const std::filesystem::path script = folder / "draw.txt";
        std::ofstream(script) << DrawingScript(pairs, end);
        return script.string();
    }

    // The play as the last trace stored it; null when none was stored.
    nlohmann::json LastKept() const
    {
        nlohmann::json kept;
        for (const auto& e : Events("stored"))
            if (e["key"] == "Play")
                kept = nlohmann::json::parse(e["value"].get<std::string>());
        return kept;
    }
};

TEST_F(Resume, APlayKilledAtARandomFrameResumesWithTheLinesAndClockLastKept)
{
    long end = 0;
    const std::string script = ScriptFor({"--level", "5"}, end);
    // Kill points chosen by frame, so that a slow machine kills at the same moments of the
    // play as a fast one; some fall before the first line is let go.
    std::mt19937 random(20270103);
    std::uniform_int_distribution<long> killAtFrame(kDrawFrom, end);
    int resumed = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::error_code ec;
        std::filesystem::remove(trace(), ec);
        const pid_t game = Start({"--level", "5", "--script", script});
        const long target = killAtFrame(random);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (LastTracedFrame(trace()) < target && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        kill(game, SIGKILL);
        ASSERT_EQ(Wait(game), 128 + SIGKILL);
        const nlohmann::json kept = LastKept();

        ASSERT_EQ(Run({"--frames", "400"}), 0);
        const auto resumes = Events("resume");
        if (kept.is_null()) {
            EXPECT_TRUE(resumes.empty()) << "nothing was drawn: the game starts on the map";
        } else {
            ++resumed;
            ASSERT_EQ(resumes.size(), 1u);
            EXPECT_EQ(resumes[0]["level"], "Level 5");
            EXPECT_EQ(resumes[0]["lines"], kept["lines"]);
            EXPECT_EQ(resumes[0]["clock"], kept["clock"]);
            EXPECT_EQ(resumes[0]["undoSteps"], kept["undo"].size());
            // The lines are on the board, and the clock ran on from where it was.
            const auto final = Events("final").at(0);
            for (size_t k = 0; k < final["pairs"].size(); ++k)
                EXPECT_EQ(final["pairs"][k]["line"], kept["lines"][k]) << "pair " << k;
            EXPECT_GT(final["gameTime"], kept["clock"]);
        }
        std::filesystem::remove_all(folder / "data", ec);
    }
    EXPECT_GT(resumed, 0);
}

// How a play ends decides whether the next start takes it up: quitting (Escape, or the frames
// running out) keeps it, a win or a restart does not. A made level comes back from its code.
TEST_F(Resume, QuitPlaysResumeAndWonOrRestartedOnesDoNot)
{
    const std::string code = "1M78-7247-3F57-NC5E";
    struct Case {
        const char* name;
        std::vector<std::string> start;
        const char* key; // pressed after the drawing, if any
        bool kept;
    };
    const Case cases[] = {
        {"Escape", {"--level", "5"}, "Escape", true},
        {"the frames run out, a made level", {"--code", code}, nullptr, true},
        {"R restarts", {"--level", "5"}, "R", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        long end = 0;
        const std::string script = ScriptFor(c.start, end);
        if (c.key)
            std::ofstream(script, std::ios::app) << end + 60 << " key " << c.key << "\n";
        std::vector<std::string> args = c.start;
        args.insert(args.end(), {"--script", script, "--frames", std::to_string(end + 300)});
        ASSERT_EQ(Run(args), 0);
        const nlohmann::json kept = LastKept();
        ASSERT_FALSE(kept.is_null()) << "lines were drawn";
        EXPECT_EQ(Stored("Play").empty(), !c.kept);

        ASSERT_EQ(Run({"--frames", "400"}), 0);
        const auto resumes = Events("resume");
        ASSERT_EQ(resumes.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(resumes[0]["code"], kept["code"]);
            EXPECT_EQ(resumes[0]["lines"], kept["lines"]);
            EXPECT_EQ(resumes[0]["clock"], kept["clock"]);
        }
        std::filesystem::remove_all(folder / "data");
    }

    // A win leaves nothing kept.
    ASSERT_EQ(Run({"--level", "5", "--autoplay", "--frames", "900"}), 0);
    EXPECT_EQ(Events("final").at(0)["starCount"], 3);
    EXPECT_EQ(Stored("Play"), "");
}

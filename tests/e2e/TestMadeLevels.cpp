// Levels made from codes, in the real game offscreen: a code opens its level, endless play
// is made without stopping the frames and won through the frame loop, and made levels keep
// their progress apart from the catalogue's.
#include "GameRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

namespace {

const std::string kCode = "1M78-7247-3F57-NC5E";
// The same code as the game writes it now.
const std::string kNewCode = "M787-2473-F57N-C5J";

nlohmann::json Final(const std::vector<nlohmann::json>& finals) { return finals.empty() ? nlohmann::json{} : finals.back(); }

} // namespace

using MadeLevels = GameRun;

TEST_F(MadeLevels, ACodeOpensItsLevelAndTheSameCodeTheSameLevel)
{
    ASSERT_EQ(Run({"--code", kCode, "--autoplay", "--frames", "200"}), 0);
    const nlohmann::json first = Final(Events("final"));
    ASSERT_EQ(first["code"], kNewCode);
    EXPECT_EQ(first["completeLine"], 7) << "the code's seven pairs, all joined";
    EXPECT_EQ(Events("scene").front()["name"], "Game") << "straight into the level";

    // Typed another way, and in its new form, in another data folder: the very same level.
    for (const std::string& typed : {std::string("1m7872473f57nc5e"), kNewCode}) {
        std::filesystem::remove_all(folder / "data");
        ASSERT_EQ(Run({"--code", typed, "--autoplay", "--frames", "200"}), 0);
        const nlohmann::json second = Final(Events("final"));
        EXPECT_EQ(second["pairs"], first["pairs"]);
        EXPECT_EQ(second["crystalCount"], first["crystalCount"]);
    }

    // Its progress is kept by code, under the one key either form finds; the catalogue's is untouched.
    EXPECT_EQ(Stored("Made:" + kCode + ":Stars"), "3");
    EXPECT_NE(Stored("Made:" + kCode + ":Time"), "");
    EXPECT_EQ(Stored("StarCount:GroupID0LevelID0"), "");
    EXPECT_EQ(Stored("LevelUnlock:GroupID0LevelID1"), "");
}

TEST_F(MadeLevels, AShippedLevelsCodesOpenThatLevelAndItsStarsCount)
{
    // Level 7's board code, and its place in the catalogue (position 6) in both versions.
    for (const char* code : {"BNNM-FB9W-2GRP-TE", "1S00-6S", "S006-5"}) {
        SCOPED_TRACE(code);
        std::filesystem::remove_all(folder / "data");
        ASSERT_EQ(Run({"--code", code, "--autoplay", "--frames", "200"}), 0);
        const nlohmann::json final = Final(Events("final"));
        EXPECT_EQ(final["level"], 7);
        EXPECT_EQ(final["code"], "BNNM-FB9W-2GRP-TE");
        EXPECT_EQ(Stored("StarCount:GroupID0LevelID6"), "3");
    }
}

TEST_F(MadeLevels, ABadCodeOrDayIsRefusedWithOneLine)
{
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--code", "1M78-7247-3F57-NC5F"},
         "crystal-link: --code 1M78-7247-3F57-NC5F: the code's check character does not match: a character is "
         "mistyped or two are swapped"},
        {{"--code", "1S0Z-8P"}, "crystal-link: --code 1S0Z-8P: the code names level 1001, and there are 225"},
        {{"--code", ""}, "crystal-link: --code: the code is empty"},
        {{"--daily", "2026-02-30"}, "crystal-link: --daily takes a date as YYYY-MM-DD, not '2026-02-30'"},
        {{"--daily", "2199-01-01"}, "crystal-link: the daily level of 2199-01-01 cannot be played on"},
        {{"--daily", "2020-01-01"}, "crystal-link: the daily level of 2020-01-01 cannot be played on"},
        {{"--level", "3", "--code", kCode}, "crystal-link: --level starts a catalogue level"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--frames", "5"});
        EXPECT_EQ(Run(args), 1);
        std::ifstream in(errors());
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line.substr(0, c.line.size()), c.line);
    }
}

// Through the map: the endless chooser, a 9 x 10 hard level (its code fixed by the offscreen
// run's seed) made while the frames go on, won by the built-in player, then
// Next makes another of the same kind.
TEST_F(MadeLevels, EndlessPlayIsMadeWhileTheFramesGoOnAndWonThroughTheFrameLoop)
{
    const std::filesystem::path script = folder / "endless.txt";
    std::ofstream(script) << "200 button EndlessButton\n"
                             "230 button Board9x10\n"
                             "240 button Difficulty_hard\n"
                             "250 button EndlessPlayButton\n";
    ASSERT_EQ(Run({"--script", script.string(), "--autoplay", "--frames", "3000"}), 0);

    const std::vector<nlohmann::json> making = Events("making");
    ASSERT_GE(making.size(), 2u);
    EXPECT_EQ(making[0]["kind"], "9 × 10 hard");
    EXPECT_EQ(making[0]["done"], false);
    EXPECT_EQ(making[1]["done"], true);

    // The frames kept coming while it was made: many of them, none holding the whole making.
    const long began = making[0]["frame"], ended = making[1]["frame"];
    double longest = 0, total = 0;
    int frames = 0;
    for (const auto& e : Events("frame")) {
        if (e["frame"] < began || e["frame"] >= ended)
            continue;
        longest = std::max(longest, e["ms"].get<double>());
        total += e["ms"].get<double>();
        ++frames;
    }
    EXPECT_GE(frames, 3) << "the making spanned frames";
    EXPECT_LT(longest, 0.8 * total + 1e-9) << "no one frame took the making's time";

    // Won with stars, kept under its code; Next made another 9 x 10 hard level.
    std::vector<std::string> wonCodes;
    for (const auto& e : Events("stored")) {
        const std::string key = e["key"];
        if (key.starts_with("Made:") && key.ends_with(":Stars"))
            wonCodes.push_back(key.substr(5, 19));
    }
    ASSERT_GE(wonCodes.size(), 2u) << "a first endless level won, and the next one";
    EXPECT_NE(wonCodes[0], wonCodes[1]);
    for (const std::string& code : wonCodes)
        EXPECT_EQ(code.substr(0, 8), "1M9A-ABK") << "9 x 10, 10 pairs, rated 11 to 19";
    EXPECT_EQ(Stored("StarCount:GroupID0LevelID0"), "") << "the catalogue's stars are untouched";
}

TEST_F(MadeLevels, TodaysDailyKeepsItsResultByDate)
{
    const std::string today = [] {
        const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
        const std::chrono::year_month_day ymd{days};
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                      static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
        return std::string(text);
    }();
    ASSERT_EQ(Run({"--daily", today, "--autoplay", "--frames", "900"}), 0);
    EXPECT_EQ(Stored("Daily:" + today + ":Stars"), "3");
    EXPECT_NE(Stored("Daily:" + today + ":Time"), "");

    // Its code, shared and opened, is the daily again: credited by date, not as a made level.
    const std::string code = Events("screen").front()["code"];
    std::filesystem::remove_all(folder / "data");
    ASSERT_EQ(Run({"--code", code, "--autoplay", "--frames", "400"}), 0);
    EXPECT_EQ(Stored("Daily:" + today + ":Stars"), "3");
    for (const auto& e : Events("stored"))
        EXPECT_FALSE(std::string(e["key"]).starts_with("Made:")) << e["key"];
}

// The map's code panel, through key, text and clipboard events: a code typed the way a person
// types it, one pasted with Control+V and one with the Paste button each open their level; a
// mistyped one is refused and the map stays.
TEST_F(MadeLevels, ACodeTypedOrPastedOnTheMapOpensItsLevel)
{
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string script;
        int level;
    } cases[] = {
        {"typed", {}, "200 key C\n210 text bnnm fb9w\n215 text 2grp-te\n220 key Return\n", 7},
        {"pasted with Control+V", {}, "190 clipboard S006-5\n200 key C\n210 key Control+V\n220 key Return\n", 7},
        {"pasted with the button", {},
         "190 clipboard BNNM-FB9W-2GRP-TE\n200 button CodeButton\n210 button CodePasteButton\n220 button CodePlayButton\n", 7},
        {"mistyped", {}, "200 key C\n210 text BNNM-FB9W-2GRP-ET\n220 key Return\n", 0},
        // Copied from level 9's pause panel, back to the map, pasted.
        {"copied and pasted", {"--level", "9"},
         "200 key P\n210 button PauseCopyButton\n220 button PuaseHomeButton\n400 key C\n410 key Control+V\n420 key Return\n", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder / "data");
        const std::filesystem::path script = folder / "code.txt";
        std::ofstream(script) << c.script;
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--script", script.string(), "--frames", "560"});
        ASSERT_EQ(Run(args), 0);
        const std::vector<nlohmann::json> scenes = Events("scene");
        EXPECT_EQ(scenes.back()["name"], c.level ? "Game" : "Levels");
        if (c.level) {
            ASSERT_GE(scenes.size(), 2u);
            EXPECT_EQ(scenes[scenes.size() - 2]["name"], "Levels") << "opened from the map";
            EXPECT_EQ(Final(Events("final"))["level"], c.level);
        }
    }
}

// A code that came in a link (the page's ?code=) and opens no level: the map, with the code
// panel open on it, where Play is refused again; a good one opens its level.
TEST_F(MadeLevels, ALinksBadCodeOpensTheMapWithTheCodePanel)
{
    const std::filesystem::path script = folder / "link.txt";
    std::ofstream(script) << "250 button CodePlayButton\n";
    for (const char* code : {"BNNM-FB9W-2GRP-ET", "1S0Z-8P", ""}) {
        SCOPED_TRACE(code);
        ASSERT_EQ(Run({"--code-link", code, "--script", script.string(), "--frames", "300"}), 0)
            << "the panel's Play button is on screen";
        EXPECT_EQ(Events("scene").back()["name"], "Levels");
    }
    ASSERT_EQ(Run({"--code-link", "BNNM-FB9W-2GRP-TE", "--frames", "60"}), 0);
    EXPECT_EQ(Events("scene").back()["name"], "Game");
}

// The whole road on a fresh store, played by the built-in player through real pointer input.
#include "GameRun.h"

#include <algorithm>

namespace {

// The frame of the first status event with that name after `from`, or -1.
long StatusFrame(const std::vector<nlohmann::json>& statuses, const std::string& name, long from = 0)
{
    for (const auto& s : statuses)
        if (s["status"] == name && s["frame"].get<long>() >= from)
            return s["frame"].get<long>();
    return -1;
}

} // namespace

TEST_F(GameRun, FromBootThroughTheFirstLevelsOnAFreshStore)
{
    ASSERT_EQ(Run({"--autoplay", "--frames", "1100"}), 0);

    const auto scenes = Events("scene");
    ASSERT_GE(scenes.size(), 4u);
    EXPECT_EQ(scenes[0]["name"], "Boot");
    EXPECT_EQ(scenes[0]["frame"], 0);
    // The map three seconds after boot.
    EXPECT_EQ(scenes[1]["name"], "Levels");
    EXPECT_EQ(scenes[1]["frame"], 180);
    EXPECT_EQ(scenes[2]["name"], "Game");
    EXPECT_EQ(scenes[3]["name"], "Game"); // next from the level-complete screen

    const auto statuses = Events("status");
    const long loadGround = StatusFrame(statuses, "LoadGround");
    const long loadItem = StatusFrame(statuses, "LoadItem");
    const long waitStart = StatusFrame(statuses, "WaitStart");
    const long gaming = StatusFrame(statuses, "Gaming");
    const long over = StatusFrame(statuses, "GameOver");
    const long settle = StatusFrame(statuses, "GameSettlement");
    const long done = StatusFrame(statuses, "LevelCompletions");
    ASSERT_GT(done, 0);
    // Level 1 is a 5 × 5 board without holes: one cell view per frame, then one token view
    // per frame (two per pair).
    EXPECT_EQ(loadItem - loadGround, 25);
    EXPECT_GT(waitStart, loadItem);
    EXPECT_GE(gaming, waitStart);
    EXPECT_GT(over, gaming);
    EXPECT_EQ(settle, over + 1);
    // About 2.2 s of settlement.
    EXPECT_NEAR(done - settle, 132, 2);

    EXPECT_EQ(Stored("StarCount:GroupID0LevelID0"), "3");
    EXPECT_EQ(Stored("LevelUnlock:GroupID0LevelID1"), "True");
    EXPECT_EQ(Stored("LevelUnlock:GroupID0LevelID2"), "True"); // level 2 was played too

    bool starCommitted = false;
    for (const auto& s : Events("stored"))
        starCommitted |= s["key"] == "StarCount:GroupID0LevelID0" && s["value"] == 3;
    EXPECT_TRUE(starCommitted);

    // The built-in player watches the whole star sequence before it presses Next.
    long lastStar = -1;
    for (const auto& s : Events("sound"))
        if (s["name"] == "Star_03" && s["frame"].get<long>() < scenes[3]["frame"].get<long>())
            lastStar = s["frame"].get<long>();
    EXPECT_GT(lastStar, done);

    const auto final = Events("final");
    ASSERT_EQ(final.size(), 1u);
    EXPECT_EQ(final[0]["frame"], 1100);
    EXPECT_GE(final[0]["level"].get<int>(), 2);
}

TEST_F(GameRun, NextAfterAGroupsLastLevelCrossesIntoTheNextGroup)
{
    // The first group's last level, straight from the command line.
    std::ifstream in(std::string(CRYSTAL_ASSET_DIR) + "/levels/catalogue.json");
    const auto catalogue = nlohmann::json::parse(in);
    const int firstGroupSize = static_cast<int>(catalogue["groups"][0]["levels"].size());
    ASSERT_EQ(Run({"--autoplay", "--level", std::to_string(firstGroupSize), "--frames", "700"}), 0);

    EXPECT_EQ(Stored("StarCount:GroupID0LevelID" + std::to_string(firstGroupSize - 1)), "3");
    EXPECT_EQ(Stored("LevelUnlock:GroupID1LevelID0"), "True");
    const auto scenes = Events("scene");
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["name"], "Game");
    EXPECT_EQ(scenes[1]["name"], "Game");
}

TEST_F(GameRun, BadCommandLinesFilesAndScriptsAreRefusedWithOneLine)
{
    std::ofstream(folder / "ghost.txt") << "# waits for the map, then presses what is not there\n"
                                           "200 button NoSuchButton\n";
    std::ofstream(folder / "early.txt") << "5 cell down 0 0\n";
    const std::string ghost = (folder / "ghost.txt").string(), early = (folder / "early.txt").string();
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--level", "100000"}, "there is no level 100000"},
        {{"--level", "0"}, "levels are numbered from 1, not '0'"},
        {{"--level", "x"}, "levels are numbered from 1, not 'x'"},
        {{"--seed", "-"}, "--seed"},
        {{"--catalogue", "/nonexistent/catalogue.json"}, "/nonexistent/catalogue.json"},
        {{"--screenshot-at", "soon.png"}, "--screenshot-at takes FRAME:FILE"},
        {{"--frames", "5", "--screenshot-at", "3:/nonexistent/x.png"}, "/nonexistent/x.png"},
        {{"--frames", "400", "--script", ghost}, ghost + ":2: no button NoSuchButton on screen at frame 200"},
        {{"--frames", "40", "--script", early}, early + ":1: no board on screen for cell 0 0 at frame 5"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(Run(c.args), 0) << c.says;
        std::ifstream err(folder / "stderr.txt");
        const std::string text{std::istreambuf_iterator<char>(err), {}};
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << "one line: " << text;
    }
}

TEST_F(GameRun, AnotherCatalogueKeepsItsProgressApartFromTheShippedGames)
{
    // One group of one level: its win is group 0 level 0 like the shipped game's first level,
    // and it unlocks nothing in the shipped game's store.
    std::ifstream in(std::string(CRYSTAL_ASSET_DIR) + "/levels/catalogue.json");
    auto catalogue = nlohmann::json::parse(in);
    auto first = catalogue["groups"][0];
    first["levels"] = nlohmann::json::array({catalogue["groups"][0]["levels"][0], catalogue["groups"][0]["levels"][1]});
    catalogue["groups"] = nlohmann::json::array({first});
    const auto own = folder / "own.json";
    std::ofstream(own) << catalogue.dump();
    ASSERT_EQ(Run({"--autoplay", "--catalogue", own.string(), "--level", "1", "--frames", "500"}), 0);

    EXPECT_FALSE(std::filesystem::exists(store())) << "the shipped game's store stays untouched";
    int stores = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder / "data"))
        stores += e.path().extension() == ".sqlite3";
    EXPECT_EQ(stores, 1);

    // The shipped catalogue, also named on the command line, plays on in prefs.sqlite3.
    ASSERT_EQ(Run({"--autoplay", "--catalogue", std::string(CRYSTAL_ASSET_DIR) + "/levels/catalogue.json", "--level",
                   "1", "--frames", "500"}),
              0);
    EXPECT_EQ(Stored("LevelUnlock:GroupID0LevelID1"), "True");
}

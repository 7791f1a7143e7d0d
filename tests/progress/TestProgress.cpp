// Progress through a real store file: best stars, unlocks across groups, exact keys and values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "StoredValue.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "progress/GameLevelManger.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

// A catalogue with the given number of levels in each group, identifiers linked.
std::shared_ptr<GameLevelManger> Catalogue(const std::vector<int>& levelsPerGroup)
{
    auto catalogue = std::make_shared<GameLevelManger>();
    for (const int count : levelsPerGroup) {
        catalogue->AddGroup();
        for (int j = 0; j < count; ++j)
            catalogue->groups.back()->AddLevel(std::make_shared<GameLevel>());
    }
    catalogue->LinkLevels();
    return catalogue;
}

std::shared_ptr<GameLevel> Level(const GameLevelManger& catalogue, int g, int j)
{
    return catalogue.GetGroup(g)->GetLevel(j);
}

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/crystal-progress-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
        PlayerPrefs::set_commit_listener([this](const std::string& key, const std::string&, const std::string& value) {
            writes_.push_back(key + "=" + value);
        });
    }

    void TearDown() override
    {
        PlayerPrefs::set_commit_listener({});
        PlayerPrefs::Close();
        fs::remove_all(dir_);
    }

    // Closes and opens the store file again, as a restart of the game would.
    void Restart()
    {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
    }

    fs::path dir_;
    std::vector<std::string> writes_;
};

} // namespace

TEST_F(ProgressTest, KeysAreMadeOfGroupAndIndexInGroup)
{
    const auto catalogue = Catalogue({4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 106});
    EXPECT_EQ(Level(*catalogue, 0, 3)->starKey(), "StarCount:GroupID0LevelID3");
    EXPECT_EQ(Level(*catalogue, 0, 3)->unlockKey(), "LevelUnlock:GroupID0LevelID3");
    EXPECT_EQ(Level(*catalogue, 12, 105)->starKey(), "StarCount:GroupID12LevelID105");
    EXPECT_EQ(Level(*catalogue, 12, 105)->levelID(), 120);

    Level(*catalogue, 0, 3)->SetStar(2);
    Level(*catalogue, 12, 105)->OpenNextLevel();
    Level(*catalogue, 0, 2)->OpenNextLevel();
    EXPECT_EQ(writes_, (std::vector<std::string>{"StarCount:GroupID0LevelID3=2", "LevelUnlock:GroupID0LevelID3=True"}));
}

TEST_F(ProgressTest, AFreshInstallationHasNoStarsAndOnlyTheOpeningLevels)
{
    const auto catalogue = Catalogue({3, 2});
    Level(*catalogue, 0, 0)->m_isUnlock = true;
    for (const auto& group : catalogue->groups) {
        for (const auto& level : group->levels) {
            level->LoadData();
            EXPECT_EQ(level->starCount(), 0);
            EXPECT_EQ(level->isUnlock(), level == Level(*catalogue, 0, 0));
        }
    }
    EXPECT_TRUE(catalogue->GetGroup(0)->isUnlock());
    EXPECT_FALSE(catalogue->GetGroup(1)->isUnlock());
    EXPECT_TRUE(writes_.empty());
}

TEST_F(ProgressTest, TheBestStarsAreKept)
{
    const auto catalogue = Catalogue({4});
    const auto level = Level(*catalogue, 0, 3);
    level->LoadData();
    const std::string key = "StarCount:GroupID0LevelID3";
    struct Step {
        int stars, stored;
    };
    for (const Step step : {Step{2, 2}, Step{1, 2}, Step{2, 2}, Step{3, 3}, Step{1, 3}}) {
        level->SetStar(step.stars);
        EXPECT_EQ(PlayerPrefs::GetInt(key), step.stored) << "after " << step.stars;
        EXPECT_EQ(level->starCount(), step.stored);
    }
    EXPECT_EQ(writes_.size(), 2u);

    Restart();
    const auto reloaded = Catalogue({4});
    EXPECT_EQ(Level(*reloaded, 0, 3)->GetStar(), 3);
    EXPECT_EQ(Level(*reloaded, 0, 2)->GetStar(), 0);
}

// A cache below the store (a level started without the map, or read before another copy of
// the game won it) never lets a worse result through.
TEST_F(ProgressTest, AWorseResultNeverLowersTheStoredBestWhateverTheCacheHolds)
{
    const struct {
        const char* name;
        int readAt;   // the stored count when the level was last read; -1: never read
        int storedAt; // the stored count when the result comes
        int result, kept;
    } cases[] = {
        {"never read, a worse result", -1, 3, 1, 3},
        {"never read, a better result", -1, 1, 2, 2},
        {"read stale, a worse result", 1, 3, 2, 3},
        {"read stale, an equal result", 0, 2, 2, 2},
    };
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        const auto catalogue = Catalogue({1});
        const auto level = Level(*catalogue, 0, 0);
        if (c.readAt >= 0) {
            PlayerPrefs::SetInt(level->starKey(), c.readAt);
            level->LoadData();
        }
        PlayerPrefs::SetInt(level->starKey(), c.storedAt);
        writes_.clear();
        level->SetStar(c.result);
        EXPECT_EQ(PlayerPrefs::GetInt(level->starKey()), c.kept) << c.name;
        EXPECT_EQ(level->starCount(), c.kept) << c.name;
        // Only a count that was really stored is reported as stored.
        EXPECT_EQ(writes_.size(), c.kept == c.storedAt ? 0u : 1u) << c.name;
    }
}

TEST_F(ProgressTest, AStarCountNoPlayCanGiveIsReadAsTheNearestOne)
{
    const auto catalogue = Catalogue({1});
    const auto level = Level(*catalogue, 0, 0);
    std::vector<std::string> lines;
    engine::Debug::set_quiet(true);
    engine::Debug::set_listener([&](const std::string& line) { lines.push_back(line); });
    PlayerPrefs::SetInt(level->starKey(), 7);
    EXPECT_EQ(level->GetStar(), 3);
    PlayerPrefs::SetInt(level->starKey(), -2);
    EXPECT_EQ(level->GetStar(), 0);
    engine::Debug::set_listener({});
    engine::Debug::set_quiet(false);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(PlayerPrefs::GetInt(level->starKey()), -2);
}

TEST_F(ProgressTest, WinningTheLastLevelOfAGroupUnlocksTheNextGroup)
{
    const auto catalogue = Catalogue({2, 3});
    const auto next = Level(*catalogue, 1, 0);
    next->LoadData();
    EXPECT_FALSE(next->isUnlock());
    EXPECT_FALSE(catalogue->GetGroup(1)->isUnlock());

    EXPECT_EQ(Level(*catalogue, 0, 1)->NextLevel(), next);
    Level(*catalogue, 0, 1)->OpenNextLevel();
    EXPECT_EQ(PlayerPrefs::GetString("LevelUnlock:GroupID1LevelID0"), "True");
    // The cached flag follows on the next read.
    EXPECT_FALSE(next->isUnlock());
    EXPECT_TRUE(next->GetPass());
    EXPECT_TRUE(next->isUnlock());
    EXPECT_TRUE(catalogue->GetGroup(1)->isUnlock());

    Restart();
    const auto reloaded = Catalogue({2, 3});
    EXPECT_TRUE(Level(*reloaded, 1, 0)->GetPass());
    EXPECT_FALSE(Level(*reloaded, 1, 1)->GetPass());
}

TEST_F(ProgressTest, NextLevelWithinAndAcrossGroups)
{
    const auto catalogue = Catalogue({2, 0, 1});
    EXPECT_EQ(Level(*catalogue, 0, 0)->NextLevel(), Level(*catalogue, 0, 1));
    // The group after is empty: the walk stops there.
    EXPECT_EQ(Level(*catalogue, 0, 1)->NextLevel(), nullptr);
    EXPECT_EQ(Level(*catalogue, 2, 0)->NextLevel(), nullptr);

    Level(*catalogue, 2, 0)->OpenNextLevel();
    Level(*catalogue, 0, 1)->OpenNextLevel();
    EXPECT_TRUE(writes_.empty());

    const auto loose = std::make_shared<GameLevel>();
    EXPECT_EQ(loose->NextLevel(), nullptr);

    std::shared_ptr<GameLevel> orphan;
    {
        const auto gone = Catalogue({2});
        orphan = Level(*gone, 0, 0);
    }
    EXPECT_EQ(orphan->NextLevel(), nullptr);
}

TEST_F(ProgressTest, OnlyTheExactWordUnlocks)
{
    const auto catalogue = Catalogue({1});
    const auto level = Level(*catalogue, 0, 0);
    struct Case {
        const char* stored;
        bool unlocked;
    };
    for (const Case c : {Case{"true", false}, Case{"TRUE", false}, Case{" True", false}, Case{"True ", false},
                         Case{"1", false}, Case{"", false}, Case{"True", true}}) {
        PlayerPrefs::SetString(level->unlockKey(), c.stored);
        EXPECT_EQ(level->GetPass(), c.unlocked) << '"' << c.stored << '"';
        EXPECT_EQ(level->m_isPlayerUnlock, c.unlocked);
    }
    PlayerPrefs::DeleteKey(level->unlockKey());
    PlayerPrefs::SetInt(level->unlockKey(), 1);
    EXPECT_FALSE(level->GetPass());

    level->m_isUnlock = true;
    EXPECT_TRUE(level->GetPass());
    EXPECT_FALSE(level->m_isPlayerUnlock);
}

// A win's stars, time and the next level's unlock land together or not at all, and a store
// written before wins were saved whole heals at load: a level with stars opens the next one.
TEST_F(ProgressTest, AWinIsSavedWholeAndAStoreMissingItsUnlockHealsAtLoad)
{
    const auto catalogue = Catalogue({3, 2});
    {
        HeldStore other(dir_ / "prefs.sqlite3");
        Level(*catalogue, 0, 0)->SaveWin(2, 1234);
        EXPECT_TRUE(writes_.empty());
    }
    PlayerPrefs::SaveKept(1);
    EXPECT_EQ(writes_, (std::vector<std::string>{"StarCount:GroupID0LevelID0=2", "LevelUnlock:GroupID0LevelID1=True"}));

    // Stars without the next level's unlock, as an exit during the win's sequence left them.
    PlayerPrefs::SetInt(Level(*catalogue, 0, 2)->starKey(), 1);
    Restart();
    const auto reloaded = Catalogue({3, 2});
    struct Case {
        int group, level;
        bool open;
    };
    for (const Case c : {Case{0, 1, true}, Case{0, 2, false}, Case{1, 0, true}, Case{1, 1, false}}) {
        const auto level = Level(*reloaded, c.group, c.level);
        EXPECT_EQ(level->GetPass(), c.open) << c.group << "/" << c.level;
        EXPECT_EQ(StoredValue(dir_ / "prefs.sqlite3", level->unlockKey(), ""), c.open ? "True" : "");
    }
}

// A made level's best time only improves: compared by the store as it lands, so a slower time
// kept while the store was busy never replaces a faster one stored since.
TEST_F(ProgressTest, AMadeLevelsBestTimeOnlyImproves)
{
    GameLevel made;
    made.madeProgress = "Made:7";
    const fs::path store = dir_ / "prefs.sqlite3";
    {
        HeldStore other(store);
        made.SetBestTime(4494);
        PlayerPrefs::Close(); // the slower time waits in the journal
    }
    // Another copy of the game stored a faster time since.
    sqlite3* db = nullptr;
    sqlite3_open(store.c_str(), &db);
    sqlite3_exec(db, "INSERT INTO prefs VALUES('Made:7:Time', 'int', 345)", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    ASSERT_TRUE(PlayerPrefs::Open(dir_.string()));
    EXPECT_EQ(made.GetBestTime(), 345);
    for (const int time : {500, 345, 300}) {
        made.SetBestTime(time);
        EXPECT_EQ(StoredValue(store, made.timeKey(), ""), time < 345 ? "300" : "345") << time;
    }
}

// The one save policy over each medium: the SQLite file, and the browser's local storage
// (through a double of the page's storage that fills on cue). Every case runs on both.
#include "PageStorage.h"
#include "StoredValue.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteMedium.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

// A medium as the tests drive it: installed afresh for each start, made to refuse writes,
// written by another program or page meanwhile, and read as that other one sees it.
class Medium {
public:
    virtual ~Medium() = default;
    virtual void Install() = 0;
    // Writes are refused until Unblock: another program holds the file, the storage is full.
    virtual void Block() = 0;
    virtual void Unblock() = 0;
    // Another program or page stores `text` (an int when `isInt`) while writes are blocked.
    virtual void WriteBehind(const std::string& key, const std::string& text, bool isInt) = 0;
    virtual std::string Stored(const std::string& key) = 0;
    virtual bool journalThere() = 0;
    // The words the player reads while writes are refused.
    virtual std::string refusal() const = 0;
};

class FileMedium : public Medium {
public:
    FileMedium()
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = fs::temp_directory_path() / ("crystal-media-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~FileMedium() override
    {
        Unblock();
        PlayerPrefs::Close();
        fs::remove_all(dir_);
    }
    void Install() override { PlayerPrefs::Install(std::make_unique<engine::SqliteMedium>(dir_.string(), "prefs.sqlite3")); }
    void Block() override
    {
        ASSERT_EQ(sqlite3_open(file().c_str(), &holder_), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void Unblock() override
    {
        if (!holder_)
            return;
        sqlite3_exec(holder_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder_);
        holder_ = nullptr;
    }
    void WriteBehind(const std::string& key, const std::string& text, bool isInt) override
    {
        const std::string sql = "INSERT OR REPLACE INTO prefs VALUES('" + key + "', '" + (isInt ? "int" : "string") +
                                "', " + (isInt ? text : "'" + text + "'") + ")";
        ASSERT_EQ(sqlite3_exec(holder_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    std::string Stored(const std::string& key) override { return StoredValue(file(), key, "<absent>"); }
    bool journalThere() override { return fs::exists(file().string() + ".unsaved"); }
    std::string refusal() const override { return "another program is writing it"; }

private:
    fs::path file() const { return dir_ / "prefs.sqlite3"; }
    fs::path dir_;
    sqlite3* holder_ = nullptr;
};

class PageMedium : public Medium {
public:
    ~PageMedium() override { PlayerPrefs::Close(); }
    void Install() override { PlayerPrefs::Install(PageStore(local_, session_)); }
    void Block() override { local_->full = true; }
    void Unblock() override { local_->full = false; }
    void WriteBehind(const std::string& key, const std::string& text, bool isInt) override
    {
        local_->items["crystal-link/" + key] = (isInt ? "int:" : "string:") + text;
    }
    std::string Stored(const std::string& key) override
    {
        const auto it = local_->items.find("crystal-link/" + key);
        if (it == local_->items.end())
            return "<absent>";
        return it->second.substr(it->second.find(':') + 1);
    }
    bool journalThere() override { return session_->items.count("crystal-link.unsaved") > 0; }
    std::string refusal() const override
    {
        return "Your progress can't be saved: the browser's storage is full. It will be saved when there is room.";
    }

private:
    std::shared_ptr<PageStorageItems> local_ = std::make_shared<PageStorageItems>();
    std::shared_ptr<PageStorageItems> session_ = std::make_shared<PageStorageItems>();
};

enum class Kind { File, Page };

class StoreMedia : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        engine::Debug::set_quiet(true);
        engine::Debug::set_listener([this](const std::string& line) { log.push_back(line); });
        PlayerPrefs::set_problem_listener([this](const std::string& notice) { notices.push_back(notice); });
        PlayerPrefs::set_commit_listener([this](const std::string& key, const std::string&, const std::string& value) {
            landed.push_back(key + "=" + value);
        });
        if (GetParam() == Kind::File)
            medium = std::make_unique<FileMedium>();
        else
            medium = std::make_unique<PageMedium>();
        medium->Install();
    }
    void TearDown() override
    {
        medium.reset();
        PlayerPrefs::set_problem_listener(nullptr);
        PlayerPrefs::set_commit_listener(nullptr);
        engine::Debug::set_listener(nullptr);
        engine::Debug::set_quiet(false);
    }
    // The retry that comes about once a second.
    static void NextRetry()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1050));
        PlayerPrefs::EndFrame();
    }

    std::unique_ptr<Medium> medium;
    std::vector<std::string> log, notices, landed;
};

} // namespace

TEST_P(StoreMedia, EntriesKeepTheirKindAndSurviveTheNextStart)
{
    PlayerPrefs::SetInt("StarCount:GroupID0LevelID0", 2);
    PlayerPrefs::RaiseInt("StarCount:GroupID0LevelID0", 1); // lower: changes nothing
    PlayerPrefs::RaiseInt("StarCount:GroupID0LevelID1", 3);
    PlayerPrefs::SetString("LevelUnlock:GroupID0LevelID1", "True");
    PlayerPrefs::AddString("LevelUnlock:GroupID0LevelID1", "False"); // held already: changes nothing
    PlayerPrefs::AddString("Fresh", "False");
    PlayerPrefs::SetString("Gone", "x");
    PlayerPrefs::DeleteKey("Gone");
    EXPECT_EQ(landed, (std::vector<std::string>{"StarCount:GroupID0LevelID0=2", "StarCount:GroupID0LevelID1=3",
                                                "LevelUnlock:GroupID0LevelID1=True", "Fresh=False", "Gone=x"}));
    medium->Install();
    EXPECT_EQ(PlayerPrefs::GetInt("StarCount:GroupID0LevelID0"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("StarCount:GroupID0LevelID1"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("LevelUnlock:GroupID0LevelID1"), "True");
    EXPECT_EQ(PlayerPrefs::GetString("Fresh"), "False");
    EXPECT_EQ(PlayerPrefs::GetInt("LevelUnlock:GroupID0LevelID1", -1), -1); // only as its kind
    EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("StarCount:GroupID0LevelID0"));
    EXPECT_TRUE(notices.empty());
}

// Saves the medium refuses are read back as made and told once; meanwhile another program
// (or a second tab) stores better stars and the player's choice of a switch. When the medium
// takes writes again, every save lands and none lowers or overwrites what the other stored.
TEST_P(StoreMedia, RefusedSavesLandLaterWithoutLoweringWhatAnotherWriterStored)
{
    PlayerPrefs::SetInt("StarCount:GroupID0LevelID0", 1);
    landed.clear();
    medium->Block();
    PlayerPrefs::RaiseInt("StarCount:GroupID0LevelID0", 2);
    PlayerPrefs::SetString("LevelUnlock:GroupID0LevelID1", "True");
    PlayerPrefs::AddString("AudionSetting_SoundOff", "False");
    EXPECT_EQ(PlayerPrefs::GetInt("StarCount:GroupID0LevelID0"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("LevelUnlock:GroupID0LevelID1"), "True");
    medium->WriteBehind("StarCount:GroupID0LevelID0", "3", true);
    medium->WriteBehind("AudionSetting_SoundOff", "True", false);
    EXPECT_EQ(PlayerPrefs::SaveKept(0.1).size(), 3u);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find(medium->refusal()), std::string::npos) << notices[0];
    EXPECT_TRUE(medium->journalThere());
    EXPECT_TRUE(landed.empty());

    medium->Unblock();
    NextRetry();
    EXPECT_EQ(PlayerPrefs::saveProblem(), "");
    EXPECT_EQ(medium->Stored("StarCount:GroupID0LevelID0"), "3");
    EXPECT_EQ(medium->Stored("LevelUnlock:GroupID0LevelID1"), "True");
    EXPECT_EQ(medium->Stored("AudionSetting_SoundOff"), "True");
    EXPECT_EQ(PlayerPrefs::GetInt("StarCount:GroupID0LevelID0"), 3);
    EXPECT_EQ(landed, (std::vector<std::string>{"LevelUnlock:GroupID0LevelID1=True"}));
    EXPECT_FALSE(medium->journalThere());
    EXPECT_EQ(notices.size(), 1u);
}

// What a run could not land is in the journal when it ends: the next start reads it at once,
// even while the medium still refuses, and lands it as soon as it can.
TEST_P(StoreMedia, TheJournalCarriesUnsavedProgressIntoTheNextStart)
{
    for (const bool stillBlocked : {false, true}) {
        SCOPED_TRACE(stillBlocked ? "still refused at the next start" : "free at the next start");
        PlayerPrefs::DeleteAll();
        medium->Block();
        PlayerPrefs::RaiseInt("StarCount:GroupID0LevelID4", 3);
        PlayerPrefs::SetString("LevelUnlock:GroupID0LevelID5", "True");
        EXPECT_EQ(PlayerPrefs::SaveKept(0.1).size(), 2u);
        EXPECT_NE(PlayerPrefs::journalName(), "");
        PlayerPrefs::Close();
        ASSERT_TRUE(medium->journalThere());
        EXPECT_EQ(medium->Stored("StarCount:GroupID0LevelID4"), "<absent>");

        if (!stillBlocked)
            medium->Unblock();
        medium->Install();
        EXPECT_EQ(PlayerPrefs::GetInt("StarCount:GroupID0LevelID4"), 3);
        EXPECT_EQ(PlayerPrefs::GetString("LevelUnlock:GroupID0LevelID5"), "True");
        if (stillBlocked) {
            EXPECT_TRUE(medium->journalThere());
            medium->Unblock();
            NextRetry();
        }
        EXPECT_EQ(medium->Stored("StarCount:GroupID0LevelID4"), "3");
        EXPECT_EQ(medium->Stored("LevelUnlock:GroupID0LevelID5"), "True");
        EXPECT_FALSE(medium->journalThere());
        EXPECT_TRUE(PlayerPrefs::SaveKept(0).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Media, StoreMedia, ::testing::Values(Kind::File, Kind::Page),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return info.param == Kind::File ? "SqliteFile" : "LocalStorage";
                         });

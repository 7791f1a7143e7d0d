// The one save policy over each medium: the SQLite file, and the browser's local storage
// (through a double of the page's storage that fills on cue). Every case runs on both.
#include "PageStorage.h"
#include "ReadAll.h"
#include "StoredValue.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SqliteMedium.h"
#include "engine/store/StoreJournal.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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
    // The journal's text as another copy of the game sees it and writes it; "" for none.
    virtual std::string journal() = 0;
    virtual void WriteJournalBehind(const std::string& text) = 0;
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
    bool journalThere() override { return fs::exists(journalFile()); }
    std::string journal() override { return ReadAll(journalFile()); }
    void WriteJournalBehind(const std::string& text) override
    {
        std::ofstream(journalFile(), std::ios::binary | std::ios::trunc) << text;
    }
    std::string refusal() const override { return "another program is writing it"; }

private:
    fs::path file() const { return dir_ / "prefs.sqlite3"; }
    fs::path journalFile() const { return file().string() + ".unsaved"; }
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
    bool journalThere() override { return session_->items.count(kJournal) > 0; }
    std::string journal() override { return journalThere() ? session_->items[kJournal] : ""; }
    void WriteJournalBehind(const std::string& text) override { session_->items[kJournal] = text; }
    std::string refusal() const override
    {
        return "Your progress can't be saved: the browser's storage is full. It will be saved when there is room.";
    }

private:
    static constexpr const char* kJournal = "crystal-link.unsaved";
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
    // The end of the spell is told as its start was.
    EXPECT_EQ(notices, (std::vector<std::string>{notices[0], "Your progress is saved again."}));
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

// Two copies of the game on one store that cannot be written share its journal: each one's
// journal keeps the other's saves, and the copy whose saves land lands the other's too.
TEST_P(StoreMedia, AJournalAnotherCopyWroteKeepsItsSavesAndTheyLandWithOurs)
{
    using Op = engine::StoreChange::Op;
    medium->Block();
    PlayerPrefs::RaiseInt("StarCount:GroupID0LevelID0", 2);
    EXPECT_EQ(PlayerPrefs::SaveKept(0.1).size(), 1u);
    ASSERT_TRUE(medium->journalThere());
    // The other copy took ours in and wrote its own beside it.
    engine::Journal others = *engine::DecodeJournal(medium->journal());
    others.changes.push_back({Op::Set, "LevelUnlock:GroupID0LevelID7", false, "True", 0});
    others.changes.push_back({Op::Raise, "StarCount:GroupID0LevelID6", true, "", 3});
    medium->WriteJournalBehind(engine::EncodeJournal(others));

    PlayerPrefs::RaiseInt("StarCount:GroupID0LevelID0", 3);
    PlayerPrefs::SetString("LevelUnlock:GroupID0LevelID1", "True");
    EXPECT_EQ(PlayerPrefs::SaveKept(0.1).size(), 4u) << "ours and the other copy's";
    const std::vector<engine::StoreChange> written = engine::DecodeJournal(medium->journal())->changes;
    std::vector<std::string> keys;
    for (const auto& change : written)
        keys.push_back(change.key + (change.op == Op::Raise ? "^" + std::to_string(change.number) : "=" + change.text));
    EXPECT_EQ(keys, (std::vector<std::string>{"StarCount:GroupID0LevelID0^3", "LevelUnlock:GroupID0LevelID7=True",
                                              "StarCount:GroupID0LevelID6^3", "LevelUnlock:GroupID0LevelID1=True"}));

    medium->Unblock();
    NextRetry();
    EXPECT_EQ(medium->Stored("StarCount:GroupID0LevelID0"), "3");
    EXPECT_EQ(medium->Stored("StarCount:GroupID0LevelID6"), "3");
    EXPECT_EQ(medium->Stored("LevelUnlock:GroupID0LevelID7"), "True");
    EXPECT_FALSE(medium->journalThere()) << "everything in it has landed";

    // A journal written after ours outlives our landing: it holds saves we have not seen.
    medium->Block();
    PlayerPrefs::RaiseInt("StarCount:GroupID0LevelID2", 1);
    EXPECT_EQ(PlayerPrefs::SaveKept(0.1).size(), 1u);
    const std::string later = engine::EncodeJournal({{{Op::Raise, "StarCount:GroupID0LevelID9", true, "", 2}}, std::nullopt});
    medium->WriteJournalBehind(later);
    medium->Unblock();
    NextRetry();
    EXPECT_EQ(medium->Stored("StarCount:GroupID0LevelID2"), "1");
    EXPECT_EQ(medium->journal(), later);
}

INSTANTIATE_TEST_SUITE_P(Media, StoreMedia, ::testing::Values(Kind::File, Kind::Page),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return info.param == Kind::File ? "SqliteFile" : "LocalStorage";
                         });

// The journal of unsaved progress on a real store file: bests land as bests, a plain set never
// goes back over a value written after it, a cut journal loses only its cut line, and a journal
// that is not this game's is left alone.
#include "ReadAll.h"
#include "StoredValue.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

class JournalReplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("crystal-journal-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = dir / "prefs.sqlite3";
        journal = dir / "prefs.sqlite3.unsaved";
        engine::Debug::set_quiet(true);
        engine::Debug::set_listener([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override
    {
        PlayerPrefs::Close();
        engine::Debug::set_listener(nullptr);
        engine::Debug::set_quiet(false);
        fs::remove_all(dir);
    }
    // The store's own count of its writes.
    std::string StoredCount() const
    {
        sqlite3* db = nullptr;
        std::string count = "0";
        sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count FROM writes", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            count = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        sqlite3_close(db);
        return count;
    }

    fs::path dir, store, journal;
    std::vector<std::string> log;
};

} // namespace

// What a journal an earlier run left comes to over what the store holds now. A best is applied
// as a best; a plain set from before the store's last write only fills a missing entry.
TEST_F(JournalReplay, BestsLandAsBestsAndAStaleSetNeverGoesBackOverALaterValue)
{
    struct Case {
        const char* what;
        const char* line;  // the journal's one change
        bool writtenSince; // the store took a write after the journal was made
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"a slower time a killed game journaled", "lower\tint\tDay:Time\t4494", false, "Day:Time", "345"},
        {"a faster time", "lower\tint\tDay:Time\t300", true, "Day:Time", "300"},
        {"fewer stars", "raise\tint\tDay:Stars\t1", false, "Day:Stars", "3"},
        {"a setting changed since", "set\tstring\tSound\tFalse", true, "Sound", "True"},
        {"a setting nothing wrote since", "set\tstring\tSound\tFalse", false, "Sound", "False"},
        {"an unlock the store lacks", "set\tstring\tUnlock:9\tTrue", true, "Unlock:9", "True"},
        {"a removal from before a write", "delete\tstring\tSound\t", true, "Sound", "True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
        PlayerPrefs::SetInt("Day:Time", 345);
        PlayerPrefs::SetInt("Day:Stars", 3);
        PlayerPrefs::SetString("Sound", "True");
        const std::string made = StoredCount();
        if (c.writtenSince)
            PlayerPrefs::SetString("Elsewhere", "later");
        PlayerPrefs::Close();
        WriteAll(journal, "crystal-link unsaved progress 2\nafter\t" + made + "\n" + c.line + "\n");

        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
        EXPECT_EQ(StoredValue(store, c.key, "<absent>"), c.expected);
        EXPECT_FALSE(fs::exists(journal));
        PlayerPrefs::Close();
    }
}

// A journal of the version before (no count of writes, no lowers) is read, its sets only filling
// what is missing: the order of its sets and the store's is not known.
TEST_F(JournalReplay, AnOlderJournalIsReadAndItsSetsNeverReplaceAnEntry)
{
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    PlayerPrefs::SetInt("Made:Time", 345);
    PlayerPrefs::Close();
    WriteAll(journal, "crystal-link unsaved progress 1\nset\tint\tMade:Time\t4494\nset\tstring\tLevel:2\tTrue\n");
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    EXPECT_EQ(PlayerPrefs::GetInt("Made:Time"), 345);
    EXPECT_EQ(PlayerPrefs::GetString("Level:2"), "True");
}

// A journal cut short while it was written keeps every whole line.
TEST_F(JournalReplay, ACutJournalLosesOnlyItsLastLine)
{
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    PlayerPrefs::Close();
    WriteAll(journal, "crystal-link unsaved progress 2\nafter\t" + StoredCount() +
                            "\nraise\tint\tStars:1\t3\nset\tstring\tUnlock:2\tTrue\nraise\tint\tStars:2\t3");
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    EXPECT_EQ(PlayerPrefs::GetInt("Stars:1"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("Unlock:2"), "True");
    EXPECT_FALSE(PlayerPrefs::HasKey("Stars:2"));
}

// A journal file that is not this game's to write over stays exactly as it is; the saves that
// cannot land go into a journal beside it, which the next start lands.
TEST_F(JournalReplay, AJournalThatIsNotOursIsLeftAloneAndOursIsKeptBesideIt)
{
    struct Case {
        const char* what;
        bool link;
        std::string content;
    };
    const Case cases[] = {
        {"a symbolic link", true, "the player's own notes\n"},
        {"a newer game's journal", false, "crystal-link unsaved progress 9\nsomething\tnew\n"},
        {"another program's file", false, "not a journal\n"},
        {"a file larger than a journal grows", false,
         "crystal-link unsaved progress 2\n" + std::string(5u << 20, 'x') + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path target = dir / "notes.txt";
        if (c.link) {
            WriteAll(target, c.content);
            fs::create_symlink(target, journal);
        } else {
            WriteAll(journal, c.content);
        }
        log.clear();
        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
        {
            HeldStore other(store);
            PlayerPrefs::RaiseInt("Stars:1", 3);
            EXPECT_EQ(PlayerPrefs::SaveKept(0.05).size(), 1u);
        }
        EXPECT_EQ(PlayerPrefs::journalName(), journal.string() + "-2");
        PlayerPrefs::Close();
        EXPECT_EQ(ReadAll(c.link ? target : journal), c.content);
        EXPECT_EQ(c.link, fs::is_symlink(journal));
        bool said = false;
        for (const std::string& line : log)
            said = said || line.find("is left as it is") != std::string::npos;
        EXPECT_TRUE(said);

        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
        EXPECT_EQ(StoredValue(store, "Stars:1", ""), "3");
        EXPECT_FALSE(fs::exists(journal.string() + "-2"));
        EXPECT_EQ(ReadAll(c.link ? target : journal), c.content);
        PlayerPrefs::Close();
    }
}

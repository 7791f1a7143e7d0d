// The persistent store: round trips, durability across a killed process, and recovery from bad files.
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::Debug;
using engine::PlayerPrefs;

namespace {

// Reads the raw bytes, with no newline translation. A file that cannot be opened gives an empty
// string.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes)
{
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before the caller goes on.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs one statement on the file with SQLite directly, as a second reader would; its first value.
std::string QueryFile(const fs::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::string result = "<no row>";
    // Opened without the create flag, a missing file is not made by asking about it.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // SQL NULL comes back as a null pointer, which must not be turned into a std::string.
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result = text ? reinterpret_cast<const char*>(text) : "<null>";
        } else {
            // A failed statement and one that gives no row both end here. The text in angle
            // brackets keeps either from passing for a stored value.
            result = std::string("<error: ") + sqlite3_errmsg(db) + ">";
        }
        // The statement must go before the connection, because SQLite refuses to close a
        // connection with live statements. Finalizing null, after a failed prepare, does nothing.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// The store is one for the whole process, so each test gets a folder of its own and must leave the
// store closed and the listeners removed for the next.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests have slashes in their suite and test names, and in a path those
        // would be read as further folders.
        std::replace(name.begin(), name.end(), '/', '_');
        dir = fs::temp_directory_path() / ("crystal-prefs-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.sqlite3";
        Debug::set_quiet(true);
        // Log lines are gathered so that tests can check both what a recovery says and that a
        // healthy store says nothing.
        Debug::set_listener([this](const std::string& line) { log.push_back(line); });
    }

    void TearDown() override
    {
        // Closing comes first: the store may still log, and the log listener points into this
        // fixture. The folder goes last, when no connection holds its files.
        PlayerPrefs::Close();
        PlayerPrefs::set_commit_listener(nullptr);
        Debug::set_listener(nullptr);
        Debug::set_quiet(false);
        fs::remove_all(dir);
    }

    // The files that were moved aside as damaged copies of the store (not their companions).
    std::vector<fs::path> DamagedCopies() const
    {
        // A directory is walked in no fixed order, so callers that compare several copies must
        // sort what they read.
        std::vector<fs::path> copies;
        for (const auto& entry : fs::directory_iterator(dir))
            if (IsCopyName(entry.path().filename().string()))
                copies.push_back(entry.path());
        return copies;
    }

    // "prefs.sqlite3.damaged-YYYYMMDD-HHMMSS", maybe with "-N" to keep it unique.
    static bool IsCopyName(const std::string& name)
    {
        const std::string prefix = "prefs.sqlite3.damaged-";
        const std::string shape = "dddddddd-dddddd";
        // The length check keeps the loop below within the text, since it reads one character for
        // each one in the shape.
        if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + shape.size())
            return false;
        const std::string rest = name.substr(prefix.size());
        for (std::size_t i = 0; i < shape.size(); ++i)
            if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(rest[i])) : rest[i] != '-')
                return false;
        // What follows the stamp tells a copy from its companions: nothing or "-2" passes, while
        // "-wal" fails because its letters are not digits.
        const std::string suffix = rest.substr(shape.size());
        const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
        return suffix.empty() ||
               (suffix.size() > 1 && suffix[0] == '-' && std::all_of(suffix.begin() + 1, suffix.end(), digit));
    }

    fs::path dir;
    fs::path file;
    std::vector<std::string> log;
};

TEST_F(PlayerPrefsTest, EntriesRoundTripAndSurviveReopening)
{
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    EXPECT_EQ(PlayerPrefs::path(), file.string());

    EXPECT_FALSE(PlayerPrefs::HasKey("StarCount:GroupID0LevelID0"));
    // Nothing is set yet, so the caller's default must come back, and asking must not create the
    // entry.
    EXPECT_EQ(PlayerPrefs::GetInt("StarCount:GroupID0LevelID0", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("LevelUnlock:GroupID0LevelID1", "none"), "none");

    PlayerPrefs::SetInt("StarCount:GroupID0LevelID0", 2);
    // A second set of the same key replaces the first: 3 is read below, not 2.
    PlayerPrefs::SetInt("StarCount:GroupID0LevelID0", 3);
    // The lowest int shows that the whole range is kept. It is read with a default of 5, so a
    // failed read could not pass for it.
    PlayerPrefs::SetInt("Lowest", INT_MIN);
    PlayerPrefs::SetString("LevelUnlock:GroupID0LevelID1", "False");
    PlayerPrefs::SetString("LevelUnlock:GroupID0LevelID1", "True");
    // An empty string is a value: the key exists and the caller's default must not stand in for
    // it.
    PlayerPrefs::SetString("Empty", "");
    PlayerPrefs::SetInt("Gone", 1);
    PlayerPrefs::DeleteKey("Gone");
    PlayerPrefs::DeleteKey("NeverSet");

    // The first pass reads through the connection that wrote. The close and open at the end of the
    // body make the second pass read what the file kept.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as set" : "after Close and Open");
        EXPECT_EQ(PlayerPrefs::GetInt("StarCount:GroupID0LevelID0"), 3);
        EXPECT_EQ(PlayerPrefs::GetInt("Lowest", 5), INT_MIN);
        EXPECT_EQ(PlayerPrefs::GetString("LevelUnlock:GroupID0LevelID1"), "True");
        EXPECT_TRUE(PlayerPrefs::HasKey("Empty"));
        EXPECT_EQ(PlayerPrefs::GetString("Empty", "default"), "");
        EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
        EXPECT_EQ(PlayerPrefs::GetInt("Gone", -1), -1);
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    }

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("StarCount:GroupID0LevelID0"));
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    // The deletion has to be in the file too, or the entries would come back on reopening.
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelUnlock:GroupID0LevelID1"));
    EXPECT_TRUE(log.empty()) << log.front();
}

// An entry is read only as the kind it was last set as.
TEST_F(PlayerPrefsTest, AskingForTheOtherKindGivesTheDefault)
{
    PlayerPrefs::OpenInMemory();
    // "12" could be read as a number, yet asking for an int gives the default: the stored kind
    // decides, not what the text looks like.
    PlayerPrefs::SetString("Text", "12");
    PlayerPrefs::SetInt("Number", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("Text", -3), -3);
    EXPECT_EQ(PlayerPrefs::GetString("Number", "default"), "default");

    // A set replaces the kind along with the value, so the same key now answers as text and no
    // longer as a number.
    PlayerPrefs::SetString("Number", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("Number", -3), -3);
    EXPECT_EQ(PlayerPrefs::GetString("Number"), "now text");
    PlayerPrefs::SetInt("Text", 9);
    EXPECT_EQ(PlayerPrefs::GetInt("Text"), 9);
    EXPECT_EQ(PlayerPrefs::GetString("Text", "default"), "default");
}

TEST_F(PlayerPrefsTest, KeysAndValuesAreStoredExactlyAsGiven)
{
    // Each text serves as key and as value. The one with a NUL inside is given its length of 8,
    // because a plain literal would end at the NUL.
    const std::vector<std::string> texts{
        "a'; DROP TABLE prefs; --", "\"quoted\" and 'single'", "?1 :name @x $y", "Crystal ✦ Link",
        std::string("with\0nul", 8), "line\nbreak", " spaced "};
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        PlayerPrefs::SetString(texts[i], texts[i]);
        // The added "#" makes a second key of the other kind, so each text is also tried as part
        // of a longer key.
        PlayerPrefs::SetInt(texts[i] + "#", static_cast<int>(i));
    }
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(PlayerPrefs::GetString(texts[i]), texts[i]);
        EXPECT_EQ(PlayerPrefs::GetInt(texts[i] + "#", -1), static_cast<int>(i));
    }
    // Near keys stay apart: the text is never part of the statement.
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    // This is what the key with the NUL would be if it were cut there.
    EXPECT_FALSE(PlayerPrefs::HasKey("with"));
    PlayerPrefs::Close();
    // Seven texts with two keys each make fourteen rows. A smaller count would mean that two keys
    // had run together.
    EXPECT_EQ(QueryFile(file, "SELECT count(*) FROM prefs"), std::to_string(2 * texts.size()));
}

// The listener hears of a write only once another reader of the file can see it.
TEST_F(PlayerPrefsTest, CommitListenerHearsEveryCommittedSet)
{
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    std::vector<std::tuple<std::string, std::string, std::string, std::string>> heard;
    // The query runs inside the callback on a connection of its own, which sees committed data
    // only. The fourth field therefore records what another reader could see at that moment.
    PlayerPrefs::set_commit_listener([&](const std::string& key, const std::string& kind, const std::string& value) {
        const std::string seen =
            QueryFile(file, "SELECT kind || '=' || value FROM prefs WHERE key = '" + key + "'");
        heard.emplace_back(key, kind, value, seen);
    });
    PlayerPrefs::SetInt("StarCount:GroupID0LevelID0", 3);
    PlayerPrefs::SetString("AudionSetting_MusiceOff", "True");
    PlayerPrefs::DeleteKey("AudionSetting_MusiceOff");
    PlayerPrefs::DeleteAll();

    using Heard = std::tuple<std::string, std::string, std::string, std::string>;
    // Four changes were made and two are heard: deletions are not reported to this listener.
    EXPECT_EQ(heard, (std::vector<Heard>{{"StarCount:GroupID0LevelID0", "int", "3", "int=3"},
                                         {"AudionSetting_MusiceOff", "string", "True", "string=True"}}));
}

TEST_F(PlayerPrefsTest, AClosedStoreActsAsAnEmptyOneInMemory)
{
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    PlayerPrefs::SetInt("Kept", 1);
    PlayerPrefs::Close();
    // Closing a closed store must do nothing.
    PlayerPrefs::Close();

    EXPECT_FALSE(PlayerPrefs::HasKey("Kept"));
    // With no file open, sets go to a store in memory, and the empty path shows that no file is
    // behind it.
    PlayerPrefs::SetInt("Passing", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("Passing"), 4);
    EXPECT_EQ(PlayerPrefs::path(), "");

    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    EXPECT_EQ(PlayerPrefs::GetInt("Kept"), 1);
    // What was set while closed is gone: it is not carried into the file on the next open.
    EXPECT_FALSE(PlayerPrefs::HasKey("Passing"));
}

TEST_F(PlayerPrefsTest, OpenMakesAMissingFolder)
{
    // Two levels are missing, so the whole chain of folders has to be made.
    const fs::path nested = dir / "player" / "data";
    ASSERT_TRUE(PlayerPrefs::Open(nested.string()));
    PlayerPrefs::SetInt("Here", 1);
    EXPECT_TRUE(fs::is_regular_file(nested / "prefs.sqlite3"));
    EXPECT_TRUE(log.empty());
}

TEST_F(PlayerPrefsTest, WithNoUsableFolderTheStoreLivesInMemory)
{
    // A plain file in the middle of the path stops the folder from being made whatever rights the
    // user has, which a permission bit would not do.
    WriteBytes(dir / "plain-file", "a file where a folder should be");
    EXPECT_FALSE(PlayerPrefs::Open((dir / "plain-file" / "data").string()));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("plain-file"), std::string::npos) << log[0];
    // Open has already returned false, but the reason stays available for the game to show while
    // the store goes on working in memory.
    EXPECT_NE(PlayerPrefs::saveProblem(), "");
    PlayerPrefs::SetString("Still", "works");
    EXPECT_EQ(PlayerPrefs::GetString("Still"), "works");
}

// A process killed straight after its sets has lost none of them: each set was committed.
TEST_F(PlayerPrefsTest, EveryEntrySurvivesAKilledProcess)
{
    constexpr int kEntries = 200;
    // An SQLite connection must not be carried across a fork, so the parent has none open when the
    // child starts.
    PlayerPrefs::Close();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child leaves through _exit, so neither the test framework nor this fixture's cleanup
    // runs a second time. The codes tell the failures apart: 2 for opening, 4 for a wrong read, 3
    // for outliving the signal.
    if (child == 0) {
        if (!PlayerPrefs::Open(dir.string()))
            _exit(2);
        for (int i = 0; i < kEntries; ++i)
            PlayerPrefs::SetInt("Entry" + std::to_string(i), i);
        // Reads between writes must not hold back the commits that follow them.
        if (PlayerPrefs::GetInt("Entry1") != 1)
            _exit(4);
        // Overwrites the first entry after a read. The parent expects -1 for it and so checks the
        // others from 1 upwards.
        PlayerPrefs::SetInt("Entry0", -1);
        PlayerPrefs::SetString("AudionSetting_SoundOff", "True");
        // SIGKILL cannot be caught, so no destructor, exit handler or Close gets to finish the
        // writes.
        std::raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Any other end means the child failed before the kill, and the entries would then prove
    // nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    // The entries were still only in the journal when the process died.
    EXPECT_GT(fs::file_size(dir / "prefs.sqlite3-wal"), 0u);

    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    EXPECT_EQ(PlayerPrefs::GetInt("Entry0"), -1);
    for (int i = 1; i < kEntries; ++i)
        EXPECT_EQ(PlayerPrefs::GetInt("Entry" + std::to_string(i), -100), i) << i;
    EXPECT_EQ(PlayerPrefs::GetString("AudionSetting_SoundOff"), "True");
    PlayerPrefs::Close();

    EXPECT_TRUE(DamagedCopies().empty());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(QueryFile(file, "PRAGMA integrity_check"), "ok");
    // WAL mode is recorded in the file itself, so a second connection reports it too.
    EXPECT_EQ(QueryFile(file, "PRAGMA journal_mode"), "wal");
}

// Makes a real store of many entries, closed so that every page is in the main file.
void MakeStore(const fs::path& dir, int entries)
{
    // Values of 100 bytes spread the entries over many pages: 400 of them hold at least 40,000
    // bytes, so damage in the middle falls on real data.
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    for (int i = 0; i < entries; ++i)
        PlayerPrefs::SetString("Entry" + std::to_string(i), std::string(100, 'x'));
    PlayerPrefs::Close();
}

// One way a store file can be bad, with the outcome Open must reach. The maker is a plain function
// pointer, so its lambda can capture nothing and works only on the paths it is handed.
struct BadStore {
    const char* name;
    // Leaves the bad file (and maybe its companions) at `file`.
    void (*make)(const fs::path& dir, const fs::path& file);
    // True when the old file must survive under a damaged name, false when there was nothing in it
    // worth keeping.
    bool keptAside;
    bool journals = false; // it left "-wal" and "-shm" companions, which must move along
    int salvaged = -1;     // the entries the fresh store must have taken from it; -1: not known
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const BadStore& bad, std::ostream* out) { *out << bad.name; }

// The same seed gives the same bytes on each run, so a failing case can be repeated.
std::string RandomBytes(std::size_t count, unsigned seed)
{
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator() & 0xff);
    return bytes;
}

// Rows that leave off the last fields take their defaults: no companions to look for, and no set
// number of entries to be rescued.
const BadStore kBadStores[] = {
    // SQLite leaves an empty file when a process dies before its first write: nothing to keep.
    {"EmptyFile", [](const fs::path&, const fs::path& file) { WriteBytes(file, ""); }, false},
    {"RandomBytes", [](const fs::path&, const fs::path& file) { WriteBytes(file, RandomBytes(8192, 1)); }, true},
    {"Text", [](const fs::path&, const fs::path& file) { WriteBytes(file, "not a database\n"); }, true},
    {"RandomBytesWithJournals",
     [](const fs::path&, const fs::path& file) {
         WriteBytes(file, RandomBytes(4096, 2));
         WriteBytes(file.string() + "-wal", "old journal");
         WriteBytes(file.string() + "-shm", "old index");
     },
     true, true},
    {"HeaderFlipped",
     [](const fs::path& dir, const fs::path& file) {
         MakeStore(dir, 50);
         std::string bytes = ReadBytes(file);
         // The first 16 bytes are the text by which SQLite knows its files. With them inverted the
         // file is refused, although its pages are whole.
         for (int i = 0; i < 16; ++i)
             bytes[i] = static_cast<char>(~bytes[i]);
         WriteBytes(file, bytes);
     },
     true},
    {"PageSizeFlipped",
     [](const fs::path& dir, const fs::path& file) {
         MakeStore(dir, 50);
         std::string bytes = ReadBytes(file);
         // The page size is stored big-endian from byte 16. With 4096-byte pages 0x10 becomes
         // 0x4a, which makes 18944, not a power of two and so no valid size.
         bytes[16] = static_cast<char>(bytes[16] ^ 0x5a);
         WriteBytes(file, bytes);
     },
     true},
    {"CutInTheMiddle",
     [](const fs::path& dir, const fs::path& file) {
         MakeStore(dir, 400);
         // The header still tells of all the pages, while the second half of them is gone.
         fs::resize_file(file, fs::file_size(file) / 2);
     },
     true},
    {"PagesOverwritten",
     [](const fs::path& dir, const fs::path& file) {
         MakeStore(dir, 400);
         std::string bytes = ReadBytes(file);
         // The header stays good here, so the fault shows only when the pages in the middle are
         // read or checked.
         bytes.replace(bytes.size() / 2, 4096, RandomBytes(4096, 3));
         WriteBytes(file, bytes);
     },
     true},
    // One damaged index page: every row is still in the table, and all of them are kept.
    {"IndexPageDamaged",
     [](const fs::path& dir, const fs::path& file) {
         MakeStore(dir, 163);
         // The one index is the one SQLite made for the primary key. Its root page is looked up in
         // the file, not assumed.
         const int root = std::stoi(QueryFile(file, "SELECT rootpage FROM sqlite_master WHERE type = 'index'"));
         const int pageSize = std::stoi(QueryFile(file, "PRAGMA page_size"));
         std::string bytes = ReadBytes(file);
         // Pages are numbered from 1, so page n begins at (n - 1) × size: with 4096-byte pages,
         // page 3 begins at byte 8192.
         bytes.replace(static_cast<std::size_t>(root - 1) * pageSize, pageSize, RandomBytes(pageSize, 4));
         WriteBytes(file, bytes);
     },
     true, false, 163},
    {"WrongTableShape",
     [](const fs::path&, const fs::path& file) {
         // This file is a sound database whose prefs table has other columns, so an integrity
         // check alone would not turn it away.
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, score INTEGER); INSERT INTO prefs VALUES('a', 1)",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
     },
     true},
};

// Adds the bad-store parameter to the ordinary fixture, so folder, log and cleanup work the same
// for each case.
class PlayerPrefsRecoveryTest : public PlayerPrefsTest, public ::testing::WithParamInterface<BadStore> {};

TEST_P(PlayerPrefsRecoveryTest, ABadFileIsKeptAsideAndAFreshStoreWorks)
{
    const BadStore& bad = GetParam();
    bad.make(dir, file);
    // Taken after the damage and before Open, so the copy can be compared byte for byte with what
    // Open found.
    const std::string original = ReadBytes(file);
    // Some makers open a real store first, and anything logged then must not count as part of the
    // recovery.
    log.clear();

    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    PlayerPrefs::SetInt("StarCount:GroupID0LevelID0", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("StarCount:GroupID0LevelID0"), 3);

    const std::vector<fs::path> copies = DamagedCopies();
    // An empty file is simply used as a new store, without a copy or a message.
    if (!bad.keptAside) {
        EXPECT_TRUE(copies.empty());
        EXPECT_TRUE(log.empty()) << log.front();
    } else {
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadBytes(copies[0]), original) << "the damaged file must be kept as it was";
        ASSERT_EQ(log.size(), 1u);
        // A find result of 0 means that the message begins with this text. The reason inside the
        // brackets is left open, as it differs from case to case.
        EXPECT_EQ(log[0].rfind("Progress store " + file.string() + " was damaged (", 0), 0u) << log[0];
        EXPECT_NE(log[0].find("kept it as " + copies[0].filename().string() + " and started a fresh one"),
                  std::string::npos)
            << log[0];
        if (bad.salvaged >= 0) {
            EXPECT_NE(log[0].find("with the " + std::to_string(bad.salvaged) + " entries that could be read"),
                      std::string::npos)
                << log[0];
            // The number in the message is not enough: each rescued entry must be readable in the
            // fresh store with its full value.
            for (int i = 0; i < bad.salvaged; ++i)
                EXPECT_EQ(PlayerPrefs::GetString("Entry" + std::to_string(i)), std::string(100, 'x')) << i;
        }
        if (bad.journals) {
            EXPECT_EQ(ReadBytes(copies[0].string() + "-wal"), "old journal");
            // The shared-memory index is rebuilt by any reader; only that it moved along matters.
            EXPECT_TRUE(fs::exists(copies[0].string() + "-shm"));
        }
    }

    // The fresh store is a sound file of its own: reopening it finds the entry and no fault.
    PlayerPrefs::Close();
    log.clear();
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    EXPECT_EQ(PlayerPrefs::GetInt("StarCount:GroupID0LevelID0"), 3);
    EXPECT_TRUE(log.empty()) << log.front();
    // A second open must not find damage again, so the number of copies stays as it was.
    EXPECT_EQ(DamagedCopies().size(), copies.size());
}

// The case's name becomes the end of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(BadFiles, PlayerPrefsRecoveryTest, ::testing::ValuesIn(kBadStores),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy never lands on a name in use, its companions' names included.
TEST_F(PlayerPrefsTest, EachDamagedFileGetsItsOwnCopy)
{
    // Someone's journal under each plain name of the next few seconds.
    std::vector<fs::path> occupied;
    // Five names are taken, one for each second from now on. Whichever of these seconds a copy is
    // stamped with, its plain name already has a journal beside it and a numbered one is needed.
    for (std::time_t t = std::time(nullptr), end = t + 5; t < end; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        occupied.push_back(dir / ("prefs.sqlite3.damaged-" + std::string(stamp) + "-wal"));
        WriteBytes(occupied.back(), "not ours");
    }
    for (unsigned round = 0; round < 3; ++round) {
        PlayerPrefs::Close();
        // The round number in the text lets the copies be told apart afterwards.
        WriteBytes(file, "not a database, round " + std::to_string(round));
        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    }

    const std::vector<fs::path> copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 3u);
    std::vector<std::string> contents;
    for (const fs::path& copy : copies) {
        // SQLite treats a "-wal" file as belonging to the database it is named after, so a copy
        // must not end up beside a journal that was never its own.
        EXPECT_FALSE(fs::exists(copy.string() + "-wal")) << copy;
        contents.push_back(ReadBytes(copy));
    }
    // Sorted because the folder lists its files in no fixed order.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"not a database, round 0", "not a database, round 1",
                                                  "not a database, round 2"}));
    // The journals that held the names must be neither overwritten nor moved.
    for (const fs::path& journal : occupied)
        EXPECT_EQ(ReadBytes(journal), "not ours");
    EXPECT_EQ(log.size(), 3u);
}

} // namespace

// ---- backup of progress ----

TEST_F(PlayerPrefsTest, ExportThenImportRestoresEveryEntryAndReplacesNewerOnes)
{
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    PlayerPrefs::SetInt("StarCount:GroupID0LevelID0", 3);
    PlayerPrefs::SetString("LevelUnlock:GroupID0LevelID1", "True");
    std::string error;
    const fs::path backup = dir / "backup.sqlite3";
    ASSERT_TRUE(PlayerPrefs::ExportTo(backup.string(), error)) << error;
    // After a successful export only the final name is left, with no partly written file beside
    // it.
    EXPECT_FALSE(fs::exists(backup.string() + ".partial"));

    // One entry is changed and one added after the export. The import must undo both, which shows
    // that it replaces the entries and does not merge them.
    PlayerPrefs::SetInt("StarCount:GroupID0LevelID0", 1);
    PlayerPrefs::SetString("Later", "x");
    std::string replaced;
    ASSERT_TRUE(PlayerPrefs::ImportFrom(backup.string(), error, &replaced)) << error;
    EXPECT_EQ(PlayerPrefs::GetInt("StarCount:GroupID0LevelID0"), 3);
    // Reading the file left nothing beside it.
    EXPECT_FALSE(fs::exists(backup.string() + "-wal"));
    EXPECT_FALSE(fs::exists(backup.string() + "-shm"));
    // What the import replaced is kept beside the store, in a file of its own each time: a
    // second import (the same second, even) keeps the first one's backup.
    EXPECT_TRUE(replaced.starts_with(file.string() + ".before-import-")) << replaced;
    // The kept file shows the store as it was just before the import, with the entry that the
    // import removed.
    EXPECT_EQ(QueryFile(replaced, "SELECT value FROM prefs WHERE key = 'Later'"), "x");
    EXPECT_EQ(PlayerPrefs::GetString("LevelUnlock:GroupID0LevelID1"), "True");
    EXPECT_FALSE(PlayerPrefs::HasKey("Later"));
    std::string replacedAgain;
    ASSERT_TRUE(PlayerPrefs::ImportFrom(backup.string(), error, &replacedAgain)) << error;
    EXPECT_NE(replacedAgain, replaced);
    // By the second import the store no longer held this entry, so a second backup written over
    // the first would have lost it.
    EXPECT_EQ(QueryFile(replaced, "SELECT value FROM prefs WHERE key = 'Later'"), "x");

    // The import is in the file, not only in this connection.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    EXPECT_EQ(PlayerPrefs::GetInt("StarCount:GroupID0LevelID0"), 3);
    PlayerPrefs::SetInt("AfterImport", 1); // and the store still takes writes
    EXPECT_EQ(PlayerPrefs::GetInt("AfterImport"), 1);
    EXPECT_EQ(QueryFile(file, "PRAGMA integrity_check"), "ok");
}

TEST_F(PlayerPrefsTest, ImportRefusesFilesThatAreNotStoresAndChangesNothing)
{
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    PlayerPrefs::SetInt("Keep", 7);
    // Builds a database with SQLite directly, outside the store, so that its tables can have any
    // shape.
    const auto makeDb = [&](const std::string& name, const std::string& sql) {
        const fs::path p = dir / name;
        sqlite3* db = nullptr;
        sqlite3_open(p.c_str(), &db);
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return p;
    };
    // The lambdas in the rows are called as the table is built, so each file exists before the
    // first import is tried. Each row names a part of the message that tells the player why the
    // file was refused.
    const struct {
        fs::path file;
        const char* why;
    } cases[] = {
        {dir / "missing.sqlite3", "no such file"},
        {[&] { fs::create_directory(dir / "folder.sqlite3"); return dir / "folder.sqlite3"; }(),
         "it is a folder, not a file"},
        {[&] { ::mkfifo((dir / "pipe.sqlite3").c_str(), 0600); return dir / "pipe.sqlite3"; }(),
         "it is a pipe (FIFO), not a file"},
        {"/dev/null", "it is a device, not a file"},
        {[&] { WriteBytes(dir / "text.sqlite3", "just some text, not a database at all"); return dir / "text.sqlite3"; }(),
         "not imported"},
        {makeDb("empty.sqlite3", "CREATE TABLE other(x)"), "it has no progress table"},
        {makeDb("shape.sqlite3", "CREATE TABLE prefs(a, b)"), "its prefs table has the columns (a, b)"},
        {makeDb("kind.sqlite3", "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                                "INSERT INTO prefs VALUES('k', 'blob', 1)"),
         "it holds entries of an unknown kind"},
    };
    // The kind of file has to be settled before it is read: opening a pipe with no writer would
    // wait and never return.
    for (const auto& c : cases) {
        // A new string for each case, so a reason left by the case before cannot pass for this
        // one.
        std::string error;
        EXPECT_FALSE(PlayerPrefs::ImportFrom(c.file.string(), error)) << c.file;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        // Checked after each refusal, since an import that failed halfway could already have
        // emptied the store.
        EXPECT_EQ(PlayerPrefs::GetInt("Keep"), 7) << c.file;
    }
}

// An import takes the entries alone: the file's triggers, views and indexes stay behind,
// and entries the game would not read as their kind are left out.
TEST_F(PlayerPrefsTest, ImportTakesTheEntriesButNoneOfTheFilesSchema)
{
    const fs::path hostile = dir / "hostile.sqlite3";
    sqlite3* db = nullptr;
    sqlite3_open(hostile.c_str(), &db);
    // The value column has no type, so SQLite keeps 'three' as text under the kind "int". Either
    // trigger would empty the table at the next write if it came along with the entries.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','string')), value);"
                           "INSERT INTO prefs VALUES('StarCount:GroupID0LevelID0', 'int', 3);"
                           "INSERT INTO prefs VALUES('StarCount:GroupID0LevelID1', 'int', 'three');"
                           "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;"
                           "CREATE TRIGGER wipeToo AFTER UPDATE ON prefs BEGIN DELETE FROM prefs; END;"
                           "CREATE VIEW everything AS SELECT * FROM prefs;"
                           "CREATE INDEX byValue ON prefs(value);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    std::string error;
    ASSERT_TRUE(PlayerPrefs::ImportFrom(hostile.string(), error)) << error;
    // Fifteen sets after the import: with the insert trigger in place each would wipe the table,
    // and the count below could not reach 15.
    for (int i = 0; i < 15; ++i)
        PlayerPrefs::SetString("LevelUnlock:GroupID0LevelID" + std::to_string(i), "True");
    PlayerPrefs::Close();

    EXPECT_EQ(QueryFile(file, "SELECT count(*) FROM sqlite_master WHERE type <> 'table'"), "1"); // the key's own index
    // The game's two tables and the key's own index are the full list, so the view, the triggers
    // and byValue stayed behind.
    EXPECT_EQ(QueryFile(file, "SELECT group_concat(name) FROM sqlite_master"), "prefs,sqlite_autoindex_prefs_1,writes");
    EXPECT_EQ(QueryFile(file, "SELECT count(*) FROM prefs WHERE key LIKE 'LevelUnlock:%'"), "15");
    EXPECT_EQ(QueryFile(file, "SELECT value FROM prefs WHERE key = 'StarCount:GroupID0LevelID0'"), "3");
    // The entry with text under the kind "int" is left out, while the good one from the same file
    // was taken.
    EXPECT_EQ(QueryFile(file, "SELECT count(*) FROM prefs WHERE key = 'StarCount:GroupID0LevelID1'"), "0");
}

// A store a newer version of the game wrote (an extra column, a later layout number) is no
// damaged store: it is read, never moved aside, and written only when our rows fit it as it is.
TEST_F(PlayerPrefsTest, AStoreOfANewerLayoutIsReadAndLeftAsItIs)
{
    // The columns as the game itself knows them. Each case adds one thing to them, so that one
    // thing alone decides the outcome.
    constexpr const char* kOurs = "key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','string')), value";
    const struct {
        const char* name;
        std::string sql;
        // Whether the store may add its rows. An extra column that can stay NULL allows it, a NOT
        // NULL one would reject them, and a later layout number forbids it even though the columns
        // match.
        bool written;
    } cases[] = {
        {"an extra column that may stay empty",
         std::string("CREATE TABLE prefs(") + kOurs + ", changed TEXT); INSERT INTO prefs VALUES('Stars', 'int', 3, NULL)",
         true},
        {"an extra column that must be filled",
         std::string("CREATE TABLE prefs(") + kOurs + ", changed TEXT NOT NULL); INSERT INTO prefs VALUES('Stars', 'int', 3, 'x')",
         false},
        {"a later layout number",
         std::string("CREATE TABLE prefs(") + kOurs + "); INSERT INTO prefs VALUES('Stars', 'int', 3); PRAGMA user_version = 7",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store from the round before is closed before its folder is removed from under it.
        PlayerPrefs::Close();
        fs::remove_all(dir);
        fs::create_directories(dir);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        const std::string before = ReadBytes(file);

        std::vector<std::string> notices;
        // The listener refers to a vector of this round. It is taken off after Close, so a late
        // notice is still heard, and before any later ASSERT can leave the round.
        PlayerPrefs::set_problem_listener([&](const std::string& notice) { notices.push_back(notice); });
        log.clear();
        EXPECT_TRUE(PlayerPrefs::Open(dir.string()));
        EXPECT_EQ(PlayerPrefs::GetInt("Stars"), 3);
        PlayerPrefs::SetString("LevelUnlock:GroupID0LevelID1", "True");
        // SaveKept returns the changes that have not reached the file, so an empty result means
        // the set above was written.
        EXPECT_EQ(PlayerPrefs::SaveKept(0).empty(), c.written);
        PlayerPrefs::Close();
        PlayerPrefs::set_problem_listener(nullptr);
        EXPECT_TRUE(DamagedCopies().empty());
        if (c.written) {
            EXPECT_EQ(QueryFile(file, "SELECT value FROM prefs WHERE key = 'LevelUnlock:GroupID0LevelID1'"), "True");
            EXPECT_TRUE(notices.empty());
            // The file has rightly changed in this case, so the comparison with its earlier bytes
            // is only for the other two.
            continue;
        }
        // Although a set was made, the file is the same to the last byte: opening and reading it
        // wrote nothing either.
        EXPECT_EQ(ReadBytes(file), before);
        // The player is told once and not again for each change that stays unsaved.
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find(file.string()), std::string::npos) << notices[0];
        EXPECT_NE(notices[0].find("newer version"), std::string::npos) << notices[0];
        ASSERT_FALSE(log.empty());
        EXPECT_NE(log[0].find(file.string()), std::string::npos) << log[0];
    }
}

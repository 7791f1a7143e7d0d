// The store under faults of the machine it runs on: another writer holding it, a read-only
// file or folder, a full disk, a failing disk. The faults come from a file-system layer
// under SQLite that fails on cue, so they are real to SQLite whoever runs the tests (a
// process with every permission included).
#include "StoredValue.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

enum class Fault { None, ReadOnlyFile, ReadOnlyFolder, DiskFull, IoError };

// The platform's file system with faults on cue for the store's files (names holding
// "prefs.sqlite3"): a read-only file opens only for reading, as the platform does when
// writing is refused; a read-only folder takes no new file and deletes none; a full or
// failing disk takes no write.
class FaultyFiles {
public:
    static inline Fault fault = Fault::None;

    static void Install()
    {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "faulty";
        vfs_.pNext = nullptr;
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.xOpen = Open;
        vfs_.xDelete = Delete;
        methods_ = sqlite3_io_methods{};
        sqlite3_vfs_register(&vfs_, 1);
    }
    static void Remove()
    {
        sqlite3_vfs_unregister(&vfs_);
        fault = Fault::None;
    }

private:
    struct File {
        sqlite3_file file;
        bool store;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static bool IsStore(const char* name) { return name && std::strstr(name, "prefs.sqlite3"); }
    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* Real(sqlite3_file* f) { return Of(f)->real(); }
    static bool Refuses(sqlite3_file* f) { return Of(f)->store && (fault == Fault::DiskFull || fault == Fault::IoError); }
    static int WriteFault() { return fault == Fault::DiskFull ? SQLITE_FULL : SQLITE_IOERR_WRITE; }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
    {
        File* file = Of(f);
        file->store = IsStore(name);
        file->file.pMethods = nullptr;
        if (file->store && fault == Fault::ReadOnlyFolder && (flags & SQLITE_OPEN_CREATE) && ::access(name, F_OK) != 0)
            return SQLITE_CANTOPEN;
        if (file->store && fault == Fault::ReadOnlyFile && (flags & SQLITE_OPEN_MAIN_DB) &&
            (flags & SQLITE_OPEN_READWRITE) && ::access(name, F_OK) == 0)
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        const int rc = base_->xOpen(base_, name, file->real(), flags, outFlags);
        if (file->real()->pMethods) {
            Wrap(file->real()->pMethods);
            file->file.pMethods = &methods_;
        }
        return rc;
    }

    static int Delete(sqlite3_vfs*, const char* name, int syncDir)
    {
        if (IsStore(name) && fault == Fault::ReadOnlyFolder)
            return SQLITE_IOERR_DELETE;
        return base_->xDelete(base_, name, syncDir);
    }

    // Every call goes to the platform's file, but for the writes a fault refuses.
    static void Wrap(const sqlite3_io_methods* real)
    {
        if (methods_.iVersion)
            return;
        methods_.iVersion = real->iVersion;
        methods_.xClose = [](sqlite3_file* f) {
            const int rc = Real(f)->pMethods->xClose(Real(f));
            f->pMethods = nullptr;
            return rc;
        };
        methods_.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), p, n, at); };
        methods_.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
            return Refuses(f) ? WriteFault() : Real(f)->pMethods->xWrite(Real(f), p, n, at);
        };
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return Refuses(f) ? WriteFault() : Real(f)->pMethods->xTruncate(Real(f), size);
        };
        methods_.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
        methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); };
        methods_.xLock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); };
        methods_.xUnlock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); };
        methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); };
        methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); };
        methods_.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        methods_.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
        // The journal index lives beside the store: a read-only folder cannot hold a new one.
        methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            if (Of(f)->store && fault == Fault::ReadOnlyFolder)
                return SQLITE_CANTOPEN;
            return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
        };
        methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); };
        methods_.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        methods_.xShmUnmap = [](sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); };
        methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), at, n, out); };
        methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); };
    }

    static inline sqlite3_vfs* base_ = nullptr;
    static inline sqlite3_vfs vfs_{};
    static inline sqlite3_io_methods methods_{};
};

// One value of the file as a second program sees it, through the platform's own files.
std::string InFile(const fs::path& file, const std::string& key) { return StoredValue(file, key, "<absent>", "unix"); }

class StoreFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = fs::temp_directory_path() / ("crystal-faults-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.sqlite3";
        engine::Debug::set_quiet(true);
        engine::Debug::set_listener([this](const std::string& line) { log.push_back(line); });
        PlayerPrefs::set_problem_listener([this](const std::string& notice) { notices.push_back(notice); });
        PlayerPrefs::set_commit_listener([this](const std::string& key, const std::string&, const std::string& value) {
            landed.push_back(key + "=" + value);
        });
        FaultyFiles::Install();
    }
    void TearDown() override
    {
        FaultyFiles::Remove();
        PlayerPrefs::Close();
        PlayerPrefs::set_problem_listener(nullptr);
        PlayerPrefs::set_commit_listener(nullptr);
        engine::Debug::set_listener(nullptr);
        engine::Debug::set_quiet(false);
        fs::remove_all(dir);
    }

    // A store of the game's with level 1 won with two stars and level 2 open, closed.
    void MakeStore()
    {
        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
        PlayerPrefs::SetInt("StarCount:GroupID0LevelID0", 2);
        PlayerPrefs::SetString("LevelUnlock:GroupID0LevelID1", "True");
        PlayerPrefs::Close();
        log.clear();
        landed.clear();
    }

    fs::path dir, file;
    std::vector<std::string> log, notices, landed;
};

} // namespace

TEST_F(StoreFaultTest, SavesThatCannotLandAreKeptReportedOnceAndLandWhenTheFaultEnds)
{
    const struct {
        const char* name;
        Fault fault;       // or None with the store held by another connection
        bool firstStart;   // no store yet
        const char* why;   // in the log line and the notice
    } cases[] = {
        {"held by another connection", Fault::None, false, "another program is writing it"},
        {"read-only file", Fault::ReadOnlyFile, false, "read-only"},
        {"read-only folder", Fault::ReadOnlyFolder, false, "cannot be opened for writing"},
        {"full disk", Fault::DiskFull, false, "the disk is full"},
        {"full disk at the first start", Fault::DiskFull, true, "the disk is full"},
        {"failing disk", Fault::IoError, false, "the disk reports an error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (!c.firstStart)
            MakeStore();
        log.clear();
        notices.clear();
        landed.clear();

        sqlite3* holder = nullptr;
        if (c.fault == Fault::None) {
            ASSERT_EQ(sqlite3_open_v2(file.c_str(), &holder, SQLITE_OPEN_READWRITE, "unix"), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        FaultyFiles::fault = c.fault;

        // The progress there is shows, and nothing is taken for damaged.
        EXPECT_EQ(PlayerPrefs::Open(dir.string()), !c.firstStart);
        EXPECT_EQ(PlayerPrefs::GetInt("StarCount:GroupID0LevelID0"), c.firstStart ? 0 : 2);
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
        // A first start that cannot make the store leaves no empty one behind.
        EXPECT_EQ(fs::exists(file), !c.firstStart);

        // Sets made now read back at once and do not reach the file yet.
        PlayerPrefs::RaiseInt("StarCount:GroupID0LevelID0", 3);
        for (int j = 1; j <= 8; ++j)
            PlayerPrefs::SetString("LevelUnlock:GroupID0LevelID" + std::to_string(j), "True");
        PlayerPrefs::RaiseInt("StarCount:GroupID0LevelID1", 1);
        PlayerPrefs::RaiseInt("StarCount:GroupID0LevelID0", 1); // worse: changes nothing
        EXPECT_EQ(PlayerPrefs::GetInt("StarCount:GroupID0LevelID0"), 3);
        EXPECT_EQ(PlayerPrefs::GetString("LevelUnlock:GroupID0LevelID8"), "True");
        EXPECT_EQ(InFile(file, "StarCount:GroupID0LevelID0"), c.firstStart ? "<absent>" : "2");
        EXPECT_EQ(InFile(file, "LevelUnlock:GroupID0LevelID8"), "<absent>");
        EXPECT_TRUE(landed.empty());

        // While the fault lasts, the exit names the unsaved keys, which makes the game's exit
        // status a failure.
        const std::vector<std::string> unsaved = PlayerPrefs::SaveKept(0.2);
        EXPECT_EQ(unsaved.size(), 10u);
        EXPECT_NE(PlayerPrefs::saveProblem().find(c.why), std::string::npos) << PlayerPrefs::saveProblem();
        // Told once a spell, whatever the number of sets: one notice, one line, one count at the end.
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find(c.why), std::string::npos) << notices[0];
        ASSERT_EQ(log.size(), 2u) << log.back();
        EXPECT_NE(log[0].find(file.string() + " cannot be written"), std::string::npos) << log[0];
        EXPECT_NE(log[1].find("10 entries are still unsaved"), std::string::npos) << log[1];

        // The fault ends: the next retry lands every kept set in one go, in the order made.
        FaultyFiles::fault = Fault::None;
        if (holder) {
            sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(holder);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1050));
        PlayerPrefs::EndFrame();
        EXPECT_TRUE(PlayerPrefs::saveProblem().empty());
        EXPECT_TRUE(PlayerPrefs::SaveKept(0).empty());
        EXPECT_EQ(InFile(file, "StarCount:GroupID0LevelID0"), "3");
        EXPECT_EQ(InFile(file, "StarCount:GroupID0LevelID1"), "1");
        for (int j = 1; j <= 8; ++j)
            EXPECT_EQ(InFile(file, "LevelUnlock:GroupID0LevelID" + std::to_string(j)), "True") << j;
        ASSERT_EQ(landed.size(), 10u);
        EXPECT_EQ(landed.front(), "StarCount:GroupID0LevelID0=3");
        EXPECT_EQ(landed[1], "LevelUnlock:GroupID0LevelID1=True");
        EXPECT_EQ(landed.back(), "StarCount:GroupID0LevelID1=1");
        // The end of the spell is said as its start was.
        ASSERT_EQ(notices.size(), 2u);
        EXPECT_EQ(notices[1], "Your progress is saved again.");
        EXPECT_NE(log.back().find("takes saves again"), std::string::npos) << log.back();

        // A second spell in the same run is told again.
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &holder, SQLITE_OPEN_READWRITE, "unix"), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        PlayerPrefs::RaiseInt("StarCount:GroupID0LevelID2", 2);
        EXPECT_EQ(PlayerPrefs::SaveKept(0.2).size(), 1u);
        ASSERT_EQ(notices.size(), 3u);
        EXPECT_NE(notices[2].find("another program is writing it"), std::string::npos) << notices[2];
        sqlite3_close(holder);
        PlayerPrefs::Close();
    }
}

TEST_F(StoreFaultTest, AStoreThatCannotBeWrittenExportsItsRealProgressAndRefusesImports)
{
    for (const Fault fault : {Fault::ReadOnlyFile, Fault::ReadOnlyFolder, Fault::DiskFull}) {
        SCOPED_TRACE(static_cast<int>(fault));
        FaultyFiles::fault = Fault::None;
        fs::remove_all(dir);
        fs::create_directories(dir);
        MakeStore();
        const fs::path backup = dir / "backup.sqlite3";
        fs::remove(backup);

        FaultyFiles::fault = fault;
        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
        // A win that waits to land is part of what is exported.
        PlayerPrefs::RaiseInt("StarCount:GroupID0LevelID1", 3);
        std::string error;
        ASSERT_TRUE(PlayerPrefs::ExportTo(backup.string(), error)) << error;
        EXPECT_EQ(InFile(backup, "StarCount:GroupID0LevelID0"), "2");
        EXPECT_EQ(InFile(backup, "LevelUnlock:GroupID0LevelID1"), "True");
        EXPECT_EQ(InFile(backup, "StarCount:GroupID0LevelID1"), "3");

        // The files beside the store, leaving out the companions its own connection makes and removes.
        const auto files = [&] {
            std::set<std::string> names;
            for (const auto& entry : fs::directory_iterator(dir))
                if (const std::string name = entry.path().filename().string(); !name.ends_with("-wal") && !name.ends_with("-shm"))
                    names.insert(name);
            return names;
        };
        const std::set<std::string> before = files();
        EXPECT_FALSE(PlayerPrefs::ImportFrom(backup.string(), error));
        // Refused with no file changed: the store, and no backup left of an import that did not happen.
        EXPECT_NE(error.find("not imported: "), std::string::npos) << error;
        EXPECT_EQ(InFile(file, "StarCount:GroupID0LevelID0"), "2");
        EXPECT_EQ(files(), before);
        PlayerPrefs::Close();
    }
}

namespace {

// Every statement any connection of this process runs, from the moment it is installed.
std::vector<std::string> g_statements;

int TraceStatement(unsigned, void*, void* statement, void*)
{
    if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement)))
        g_statements.emplace_back(sql);
    return 0;
}

int TraceConnection(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, TraceStatement, nullptr);
    return SQLITE_OK;
}

} // namespace

// The retry each second on a store that cannot be written does not check the whole file
// again (on a large store that check stalls a frame): the file passed when the game opened it.
TEST_F(StoreFaultTest, RetriesOnAStoreThatCannotBeWrittenDoNotCheckItAgain)
{
    MakeStore();
    FaultyFiles::fault = Fault::ReadOnlyFile;
    g_statements.clear();
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(TraceConnection));
    ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
    PlayerPrefs::RaiseInt("StarCount:GroupID0LevelID0", 3);
    for (int retry = 0; retry < 2; ++retry) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1050));
        PlayerPrefs::EndFrame();
    }
    EXPECT_NE(PlayerPrefs::saveProblem(), "");
    sqlite3_reset_auto_extension();
    const auto checks = std::count_if(g_statements.begin(), g_statements.end(),
                                      [](const std::string& sql) { return sql.find("quick_check") != std::string::npos; });
    EXPECT_EQ(checks, 1) << "the file is checked once, when it is opened";

    // Writable again: the retry lands the kept save.
    FaultyFiles::fault = Fault::None;
    std::this_thread::sleep_for(std::chrono::milliseconds(1050));
    PlayerPrefs::EndFrame();
    EXPECT_EQ(InFile(file, "StarCount:GroupID0LevelID0"), "3");
}

// The store on real faults of the machine: a store file made read-only for a normal user and
// made writable again, and a small file system filled to the last block. Each needs what a
// test may not have (a user other than root to drop to, the right to mount a small file
// system); it is skipped with a message when it cannot be made.
#include "StoredValue.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

fs::path TempFolder(const std::string& what)
{
    const fs::path dir = fs::temp_directory_path() / ("crystal-real-" + what + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void NextRetry()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1050));
    PlayerPrefs::EndFrame();
}

// Every companion beside `file` can be written by whoever runs now (or there is none).
void ExpectNoUnwritableCompanions(const fs::path& file)
{
    for (const char* companion : {"-wal", "-shm"}) {
        const std::string name = file.string() + companion;
        if (fs::exists(name)) {
            EXPECT_EQ(::access(name.c_str(), W_OK), 0) << name << " is left read-only";
        }
    }
}

// Runs `body` in a child process as the user `nobody`; its failures fail the test.
template <typename Body>
void AsNormalUser(const fs::path& home, Body body)
{
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) {
        GTEST_SKIP() << "no user 'nobody' to run as";
    }
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(home.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    } else if (::access(home.c_str(), W_OK) != 0) {
        GTEST_SKIP() << "the test folder cannot be written";
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As a user whose permissions are checked; root's are not, so as root the child drops them.
        if (::geteuid() == 0 && (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0))
            ::_exit(2);
        body();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the part run as a normal user failed (its lines are above)";
}

// Fills the file system holding `dir` to its last byte ("filler" takes the blocks; removing it
// gives room back).
void FillDisk(const fs::path& dir)
{
    {
        std::ofstream filler(dir / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()))
            filler.flush();
    }
    std::ofstream filler(dir / "filler-tail", std::ios::binary);
    while (filler.put('x'))
        filler.flush();
}

struct QuietLog {
    QuietLog()
    {
        engine::Debug::set_quiet(true);
        engine::Debug::set_listener([this](const std::string& line) { lines.push_back(line); });
        PlayerPrefs::set_problem_listener([this](const std::string& notice) { notices.push_back(notice); });
    }
    ~QuietLog()
    {
        PlayerPrefs::Close();
        PlayerPrefs::set_problem_listener(nullptr);
        engine::Debug::set_listener(nullptr);
        engine::Debug::set_quiet(false);
    }
    std::vector<std::string> lines, notices;
};

} // namespace

// A run on a read-only store file leaves nothing that keeps later runs from writing: its saves
// wait in the journal, and land once the file is writable, in that run or the next.
TEST(RealFaults, AReadOnlyStoreFileHealsOnceItIsWritableAgain)
{
    const fs::path dir = TempFolder("read-only");
    const fs::path file = dir / "prefs.sqlite3";
    AsNormalUser(dir, [&] {
        QuietLog log;
        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
        PlayerPrefs::SetInt("StarCount:GroupID0LevelID0", 2);
        PlayerPrefs::Close();

        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
        EXPECT_EQ(PlayerPrefs::GetInt("StarCount:GroupID0LevelID0"), 2);
        EXPECT_NE(PlayerPrefs::saveProblem().find("read-only"), std::string::npos) << PlayerPrefs::saveProblem();
        PlayerPrefs::RaiseInt("StarCount:GroupID0LevelID0", 3);
        PlayerPrefs::Close();
        ExpectNoUnwritableCompanions(file);

        // The next start on the writable file takes saves and has the one the last run kept.
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
        EXPECT_EQ(PlayerPrefs::saveProblem(), "");
        PlayerPrefs::SetString("LevelUnlock:GroupID0LevelID1", "True");
        EXPECT_EQ(PlayerPrefs::SaveKept(0).size(), 0u);
        EXPECT_EQ(StoredValue(file, "StarCount:GroupID0LevelID0", "<absent>"), "3");
        EXPECT_FALSE(fs::exists(file.string() + ".unsaved"));
        PlayerPrefs::Close();

        // Permission taken away and given back during a run: the saves land in that run.
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
        PlayerPrefs::RaiseInt("StarCount:GroupID0LevelID1", 1);
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
        NextRetry();
        EXPECT_EQ(PlayerPrefs::saveProblem(), "");
        EXPECT_EQ(StoredValue(file, "StarCount:GroupID0LevelID1", "<absent>"), "1");
        PlayerPrefs::Close();

        // A file that cannot even be read is called that, not read-only.
        fs::permissions(file, fs::perms::none);
        PlayerPrefs::Open(dir.string());
        EXPECT_EQ(PlayerPrefs::saveProblem(), "the file cannot be read (no permission)");
        ASSERT_FALSE(log.notices.empty());
        EXPECT_NE(log.notices.back().find("cannot be read"), std::string::npos) << log.notices.back();
    });
    fs::remove_all(dir);
}

// An existing store on a disk with no room left is read, the player hears that the disk is
// full, nothing is left that a reader cannot get past, and saves land once there is room.
TEST(RealFaults, AStoreOnAFullDiskIsReadAndSavesLandOnceThereIsRoom)
{
    const fs::path dir = TempFolder("full-disk");
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=512k") != 0) {
        fs::remove_all(dir);
        GTEST_SKIP() << "a small file system cannot be mounted here (" << std::strerror(errno)
                     << "); run as root to fill a real disk";
    }
    const fs::path file = dir / "prefs.sqlite3";
    {
        QuietLog log;
        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
        PlayerPrefs::SetInt("StarCount:GroupID0LevelID0", 2);
        PlayerPrefs::SetString("AudionSetting_MusiceOff", "True");
        PlayerPrefs::Close();

        FillDisk(dir);

        PlayerPrefs::Open(dir.string());
        EXPECT_EQ(PlayerPrefs::GetInt("StarCount:GroupID0LevelID0"), 2);
        EXPECT_EQ(PlayerPrefs::GetString("AudionSetting_MusiceOff"), "True");
        EXPECT_EQ(PlayerPrefs::saveProblem(), "the disk is full");
        ASSERT_EQ(log.notices.size(), 1u);
        EXPECT_NE(log.notices[0].find("the disk is full"), std::string::npos) << log.notices[0];
        PlayerPrefs::RaiseInt("StarCount:GroupID0LevelID0", 3);
        // Reading made no journal index that the full disk could not hold.
        EXPECT_FALSE(fs::exists(file.string() + "-shm"));

        fs::remove(dir / "filler");
        NextRetry();
        EXPECT_EQ(PlayerPrefs::saveProblem(), "");
        EXPECT_EQ(StoredValue(file, "StarCount:GroupID0LevelID0", "<absent>"), "3");
    }
    ::umount(dir.c_str());
    fs::remove_all(dir);
}

// A journal that has landed but cannot be removed (its folder became read-only while another
// copy of the game kept the store open) is emptied in place, never replayed over what was saved
// after it; a journal the player cannot read is left as it is, and saves are kept beside it.
TEST(RealFaults, AJournalThatCannotBeRemovedOrReadIsNeverReplayedNorOverwritten)
{
    const fs::path dir = TempFolder("journal");
    const fs::path file = dir / "prefs.sqlite3";
    const fs::path journal = dir / "prefs.sqlite3.unsaved";
    AsNormalUser(dir, [&] {
        QuietLog log;
        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
        PlayerPrefs::SetString("Sound", "True");
        PlayerPrefs::Close();
        sqlite3* other = nullptr; // another copy of the game, keeping the store's companions
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(other, "SELECT count FROM writes", -1, &count, nullptr);
        ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
        // Made after the store's last write.
        std::ofstream(journal) << "crystal-link unsaved progress 2\nafter\t" << sqlite3_column_int64(count, 0)
                               << "\nset\tstring\tSound\tFalse\n";
        sqlite3_finalize(count);
        fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
        EXPECT_EQ(PlayerPrefs::GetString("Sound"), "False"); // the journal landed
        PlayerPrefs::SetString("Sound", "True");            // and the player changed it since
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
        EXPECT_EQ(PlayerPrefs::GetString("Sound"), "True");
        PlayerPrefs::Close();
        sqlite3_close(other);
        fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);

        const std::string unreadable = "crystal-link unsaved progress 2\nraise\tint\tStars\t3\n";
        fs::remove(journal);
        std::ofstream(journal) << unreadable;
        fs::permissions(journal, fs::perms::none);
        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
        sqlite3* holder = nullptr;
        sqlite3_open(file.c_str(), &holder);
        sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        PlayerPrefs::RaiseInt("Stars", 2);
        EXPECT_EQ(PlayerPrefs::SaveKept(0.05).size(), 1u);
        EXPECT_EQ(PlayerPrefs::journalName(), journal.string() + "-2");
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        PlayerPrefs::Close();
        fs::permissions(journal, fs::perms::owner_read);
        std::ifstream in(journal);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), unreadable);
        EXPECT_EQ(StoredValue(file, "Stars", ""), "2");
    });
    fs::remove_all(dir);
}

// Playing on as the disk fills: the write-ahead log is folded back as it goes, and the room the
// store keeps lets every win land when the disk has none left.
TEST(RealFaults, EveryWinLandsOnADiskThatFillsDuringPlay)
{
    const fs::path dir = TempFolder("filling-disk");
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=1m") != 0) {
        fs::remove_all(dir);
        GTEST_SKIP() << "a small file system cannot be mounted here (" << std::strerror(errno) << ")";
    }
    const fs::path file = dir / "prefs.sqlite3";
    {
        QuietLog log;
        ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
        PlayerPrefs::SetString("AudionSetting_MusiceOff", "True");
        FillDisk(dir);
        for (int level = 0; level < 60; ++level) {
            const std::string id = "GroupID0LevelID" + std::to_string(level);
            PlayerPrefs::SaveTogether([&] {
                PlayerPrefs::RaiseInt("StarCount:" + id, 3);
                PlayerPrefs::LowerInt("Made:" + id + ":Time", 1000 + level);
                PlayerPrefs::SetString("LevelUnlock:GroupID0LevelID" + std::to_string(level + 1), "True");
            });
            EXPECT_EQ(PlayerPrefs::SaveKept(0), std::vector<std::string>{}) << "win " << level;
            EXPECT_LE(fs::file_size(file.string() + "-wal"), 160u * 1024) << "win " << level;
        }
        PlayerPrefs::Close();
        EXPECT_EQ(StoredValue(file, "StarCount:GroupID0LevelID59", "<absent>"), "3");
    }
    ::umount(dir.c_str());
    fs::remove_all(dir);
}

// The game meets a damaged progress store: it keeps the file aside, says so in one line, and
// plays on a fresh store.
#include "GameRun.h"
#include "ReadAll.h"

#include <functional>

namespace {

// A real store of the game's with some progress in it.
void MakeGoodStore(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','string')), value);"
                 "INSERT INTO prefs VALUES('StarCount:GroupID0LevelID0', 'int', 2);",
                 nullptr, nullptr, nullptr);
    for (int i = 0; i < 300; ++i) {
        const std::string sql = "INSERT INTO prefs VALUES('Filler" + std::to_string(i) + "', 'string', '" +
                                std::string(200, 'x') + "')";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

int DamagedCopies(const std::filesystem::path& folder)
{
    int copies = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        copies += e.path().filename().string().rfind("prefs.sqlite3.damaged-", 0) == 0 &&
                  e.path().filename().string().find("-wal") == std::string::npos &&
                  e.path().filename().string().find("-shm") == std::string::npos;
    return copies;
}

} // namespace

TEST_F(GameRun, ADamagedStoreIsKeptAsideAndTheGamePlaysOnAFreshOne)
{
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        bool keptAside;
    } cases[] = {
        {"not a database", [](const auto& f) { WriteAll(f, std::string(4096, 'z')); }, true},
        {"header bytes flipped",
         [](const auto& f) {
             MakeGoodStore(f);
             std::string bytes = ReadAll(f);
             for (int i = 0; i < 16; ++i)
                 bytes[i] = static_cast<char>(~bytes[i]);
             WriteAll(f, bytes);
         },
         true},
        {"cut in the middle",
         [](const auto& f) {
             MakeGoodStore(f);
             const std::string bytes = ReadAll(f);
             WriteAll(f, bytes.substr(0, bytes.size() / 2));
         },
         true},
        // A log left beside a good store by some other database: applied, it would turn the
        // file into that database, so both are kept aside as they were.
        {"stale write-ahead log",
         [](const auto& f) {
             MakeGoodStore(f);
             const auto other = f.parent_path() / "other.sqlite3";
             sqlite3* db = nullptr;
             sqlite3_open(other.c_str(), &db);
             sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE t(x); INSERT INTO t VALUES(1);", nullptr,
                          nullptr, nullptr);
             std::filesystem::copy_file(other.string() + "-wal", f.string() + "-wal");
             sqlite3_close(db);
             std::filesystem::remove(other);
         },
         true},
        // A file of no bytes is what a game killed before its first write leaves: a new store.
        {"empty file", [](const auto& f) { WriteAll(f, ""); }, false},
    };
    for (const auto& c : cases) {
        std::error_code ec;
        std::filesystem::remove_all(folder / "data", ec);
        std::filesystem::create_directories(folder / "data");
        c.damage(store());
        ASSERT_EQ(Run({"--level", "1", "--autoplay", "--frames", "420"}), 0) << c.name;

        EXPECT_EQ(DamagedCopies(folder / "data"), c.keptAside ? 1 : 0) << c.name;
        const std::string err = ReadAll(folder / "stderr.txt");
        const size_t mentions = err.find("prefs.sqlite3") == std::string::npos ? 0 : 1;
        EXPECT_EQ(mentions, c.keptAside ? 1u : 0u) << c.name << ": " << err;
        // Played on: level 1 won and stored in the fresh store.
        EXPECT_EQ(Stored("StarCount:GroupID0LevelID0"), "3") << c.name;
    }
}

// The game's store shared with other programs: another writer holding it, a second copy of
// the game winning the same levels, files brought in from outside. Each case checks what
// is stored, what the game said and how it ended.
#include "GameRun.h"
#include "ReadAll.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;

const std::string kStars1 = "StarCount:GroupID0LevelID0";
const std::string kUnlock2 = "LevelUnlock:GroupID0LevelID1";

int Lines(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Level 1 solved through its stored lines, starting at `from`: late enough for two stars.
std::string SlowWinOfLevel1(long from)
{
    std::ifstream in(std::string(CRYSTAL_ASSET_DIR) + "/levels/catalogue.json");
    const nlohmann::json catalogue = nlohmann::json::parse(in);
    std::string script;
    long frame = from;
    for (const auto& pair : catalogue["groups"][0]["levels"][0]["pairs"]) {
        const auto& line = pair["line"];
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char* action = i == 0 ? "down" : "move";
            script += std::to_string(frame) + " cell " + action + " " + std::to_string(line[i][0].get<int>()) + " " +
                      std::to_string(line[i][1].get<int>()) + "\n";
            frame += 2;
        }
        script += std::to_string(frame) + " cell up " + std::to_string(line.back()[0].get<int>()) + " " +
                  std::to_string(line.back()[1].get<int>()) + "\n";
        frame += 4;
    }
    return script;
}

// A connection of another program that holds the store's write lock until let go.
class Holder {
public:
    explicit Holder(const std::filesystem::path& store)
    {
        sqlite3_open_v2(store.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        held_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Holder() { LetGo(); }
    bool held() const { return held_; }
    void LetGo()
    {
        if (db_)
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

// Whether the trace shows an event that `matches` yet (its complete lines only: the game is
// writing it).
bool Seen(const std::filesystem::path& trace, const std::function<bool(const nlohmann::json&)>& matches)
{
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const auto event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_discarded() && matches(event))
            return true;
    }
    return false;
}

// Waits, up to a minute, until the trace shows such an event; whether it did.
bool WaitToSee(const std::filesystem::path& trace, const std::function<bool(const nlohmann::json&)>& matches)
{
    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    while (!Seen(trace, matches)) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

bool Reached(const std::filesystem::path& trace, const std::string& status)
{
    return Seen(trace, [&](const nlohmann::json& e) { return e.value("status", "") == status; });
}

std::map<std::string, int> StarCounts(const std::filesystem::path& store)
{
    std::map<std::string, int> stars;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE key LIKE 'StarCount:%'", -1, &s, nullptr) ==
            SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW)
                stars[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] = sqlite3_column_int(s, 1);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return stars;
}

} // namespace

TEST_F(GameRun, ALockHeldByAnotherProgramDelaysSavesButLosesNone)
{
    const struct {
        const char* name;
        bool letGoDuringPlay;
        int exitCode;
        bool landed;
    } cases[] = {
        {"let go while the game runs", true, 0, true},
        {"held past the game's exit", false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        std::filesystem::remove_all(folder / "data", ec);
        ASSERT_EQ(Run({"--frames", "1"}), 0); // the store exists, as on any second start
        Holder holder(store());
        ASSERT_TRUE(holder.held());

        pid_t game = 0;
        if (c.letGoDuringPlay) {
            // The game plays on until it is told to end, however fast its frames go by: a
            // retry meets the lock and says so, and the next one after the lock goes lands.
            game = Start({"--level", "1", "--autoplay"});
            EXPECT_TRUE(WaitToSee(trace(), [](const nlohmann::json& e) { return e["event"] == "notice"; }));
            holder.LetGo();
            EXPECT_TRUE(WaitToSee(trace(), [](const nlohmann::json& e) { return e.value("key", "") == kUnlock2; }));
            ::kill(game, SIGINT);
        } else {
            game = Start({"--level", "1", "--autoplay", "--frames", "420"});
        }
        EXPECT_EQ(Wait(game), c.exitCode);
        holder.LetGo();

        EXPECT_EQ(Stored(kStars1), c.landed ? "3" : "");
        EXPECT_EQ(Stored(kUnlock2), c.landed ? "True" : "");
        // The spell's start is told; so is its end, when the saves landed in the run.
        EXPECT_EQ(Events("notice").size(), c.landed ? 2u : 1u);
        const std::string err = ReadAll(errors());
        if (c.landed) {
            EXPECT_EQ(err.find("progress not saved"), std::string::npos) << err;
        } else {
            const std::string line = "crystal-link: progress not saved (another program is writing it): ";
            const std::size_t at = err.find(line);
            ASSERT_NE(at, std::string::npos) << err;
            const std::string named = err.substr(at, err.find('\n', at) - at);
            EXPECT_NE(named.find(kStars1), std::string::npos) << named;
            EXPECT_NE(named.find(kUnlock2), std::string::npos) << named;
            EXPECT_NE(named.find("kept in " + store().string() + ".unsaved and saved at the next start"),
                      std::string::npos)
                << named;
            // The next start, with the store free, has every entry the exit named.
            ASSERT_EQ(Run({"--frames", "1"}), 0);
            EXPECT_EQ(Stored(kStars1), "3");
            EXPECT_EQ(Stored(kUnlock2), "True");
            EXPECT_FALSE(std::filesystem::exists(store().string() + ".unsaved"));
        }
        // One line when saving stops, one when it resumes or at the end: never one a save;
        // and, ended by Ctrl+C, the line that says so.
        EXPECT_LE(Lines(err), c.letGoDuringPlay ? 4 : 3) << err;
        if (c.letGoDuringPlay) {
            EXPECT_NE(err.find("crystal-link: ended by SIGINT; all progress is saved"), std::string::npos) << err;
        }
    }
}

// SIGTERM, SIGINT and SIGHUP end the game through its normal exit: saves queued behind a
// lock are flushed or kept in the journal, and the exit says so. A game killed outright
// (SIGKILL) has already journaled what it could not land a second after the win.
TEST_F(GameRun, SignalsEndTheGameThroughItsExitAndAKillLosesNoJournaledSave)
{
    const struct {
        int signal;
        bool locked;
        int exitCode;
        const char* line; // on standard error; none for SIGKILL
    } cases[] = {
        {SIGTERM, true, 1, "crystal-link: ended by SIGTERM; the progress not saved is named above"},
        {SIGINT, false, 0, "crystal-link: ended by SIGINT; all progress is saved"},
        {SIGHUP, false, 0, "crystal-link: ended by SIGHUP; all progress is saved"},
        {SIGKILL, true, 128 + SIGKILL, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        std::error_code ec;
        std::filesystem::remove_all(folder / "data", ec);
        ASSERT_EQ(Run({"--frames", "1"}), 0);
        std::optional<Holder> holder;
        if (c.locked)
            holder.emplace(store());

        const pid_t game = Start({"--level", "1", "--autoplay"});
        const auto giveUp = std::chrono::steady_clock::now() + 60s;
        while (!Reached(trace(), "LevelCompletions") && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(20ms);
        std::this_thread::sleep_for(1500ms); // past the first retry, which journals what is kept
        ::kill(game, c.signal);
        EXPECT_EQ(Wait(game), c.exitCode);
        const std::string err = ReadAll(errors());
        if (c.line) {
            EXPECT_NE(err.find(c.line), std::string::npos) << err;
        }
        EXPECT_EQ(std::filesystem::exists(store().string() + ".unsaved"), c.locked);
        holder.reset();

        ASSERT_EQ(Run({"--frames", "1"}), 0);
        EXPECT_EQ(Stored(kStars1), "3");
        EXPECT_EQ(Stored(kUnlock2), "True");
    }
}

TEST_F(GameRun, ImportsSayWhatReallyHappened)
{
    const std::filesystem::path hostile = folder / "hostile.sqlite3";
    {
        sqlite3* db = nullptr;
        sqlite3_open(hostile.c_str(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('int','string')), value);"
                     "INSERT INTO prefs VALUES('LevelUnlock:GroupID0LevelID5', 'string', 'True');"
                     "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;"
                     "CREATE TRIGGER wipeToo AFTER UPDATE ON prefs BEGIN DELETE FROM prefs; END;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const std::filesystem::path text = folder / "text.sqlite3";
    std::ofstream(text) << "not a store at all";

    const struct {
        const char* name;
        std::filesystem::path file;
        bool held; // another program holds the store meanwhile
        int exitCode;
        const char* says;
    } cases[] = {
        {"a file with triggers", hostile, false, 0, "progress imported from"},
        {"a file that is not a database", text, false, 1, "not imported"},
        {"into a store held by another program", hostile, true, 1, "cannot be written (another program is writing it)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        std::filesystem::remove_all(folder / "data", ec);
        ASSERT_EQ(Run({"--frames", "1"}), 0);
        std::optional<Holder> holder;
        if (c.held)
            holder.emplace(store());
        // Standard output too: the success line goes there.
        const std::string command = std::string(CRYSTAL_LINK) + " --data-dir " + (folder / "data").string() +
                                    " --import-progress " + c.file.string() + " > " + (folder / "out.txt").string() +
                                    " 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.exitCode);
        const std::string said = ReadAll(folder / "out.txt");
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_EQ(Lines(said), 1) << said;
        holder.reset();
        EXPECT_EQ(Stored("LevelUnlock:GroupID0LevelID5"), c.exitCode == 0 ? "True" : "");

        // Whatever came in, the game's saves land and stay.
        ASSERT_EQ(Run({"--level", "1", "--autoplay", "--frames", "420"}), 0);
        EXPECT_EQ(Stored(kStars1), "3");
        EXPECT_EQ(Stored(kUnlock2), "True");
    }
}

TEST_F(GameRun, TwoGamesWinningTheSameLevelKeepTheBetterResultInEitherOrder)
{
    const std::filesystem::path slow = folder / "slow.txt";
    std::ofstream(slow) << SlowWinOfLevel1(2000);
    const std::vector<std::string> fast{"--level", "1", "--autoplay", "--frames", "420"};
    const std::vector<std::string> late{"--level", "1", "--script", slow.string(), "--frames", "2300"};
    for (const bool slowFirst : {false, true}) {
        SCOPED_TRACE(slowFirst ? "the slow win lands first" : "the slow game started first, wins last");
        std::error_code ec;
        std::filesystem::remove_all(folder / "data", ec);
        ASSERT_EQ(Run({"--frames", "1"}), 0);
        if (slowFirst) {
            ASSERT_EQ(Wait(Start(late, "late")), 0);
            EXPECT_EQ(Stored(kStars1), "2");
            ASSERT_EQ(Wait(Start(fast, "fast")), 0);
        } else {
            // The slow game is already in the level, its best read as none, when the fast one wins.
            const pid_t slowGame = Start(late, "late");
            ASSERT_EQ(Wait(Start(fast, "fast")), 0);
            EXPECT_EQ(Stored(kStars1), "3");
            ASSERT_EQ(Wait(slowGame), 0);
        }
        EXPECT_EQ(Stored(kStars1), "3");
        EXPECT_EQ(Stored(kUnlock2), "True");
        // Neither game reports a count it did not store.
        for (const char* name : {"fast", "late"})
            for (const auto& s : Events("stored", name))
                if (s["key"] == kStars1) {
                    EXPECT_EQ(s["value"], slowFirst && std::string(name) == "late" ? 2 : 3) << name;
                }
    }
}

// Two games play on one store at once for a while: one plays on from level 1, the other
// wins level 1 slowly again and again. Every save either traced is in the store, and no
// star count is ever seen to fall.
TEST_F(GameRun, TwoGamesPlayingOnOneStoreLoseNoSaveAndLowerNoStars)
{
    const auto length = std::chrono::seconds(std::getenv("CRYSTAL_STRESS_SECONDS")
                                                 ? std::atoi(std::getenv("CRYSTAL_STRESS_SECONDS"))
                                                 : 15);
    const std::filesystem::path slow = folder / "slow.txt";
    std::ofstream(slow) << SlowWinOfLevel1(2000);
    ASSERT_EQ(Run({"--frames", "1"}), 0);

    const std::vector<std::vector<std::string>> plays{
        {"--autoplay", "--frames", "1500"},
        {"--level", "1", "--script", slow.string(), "--frames", "2300"},
    };
    const auto end = std::chrono::steady_clock::now() + length;
    std::vector<pid_t> running(plays.size(), -1);
    std::vector<int> runs(plays.size(), 0);
    std::map<std::string, int> seen; // the highest count seen for each level so far
    std::map<std::string, std::string> traced;
    std::vector<std::string> falls;
    auto collect = [&](std::size_t who) {
        const std::string name = std::to_string(who) + "-" + std::to_string(runs[who]);
        for (const auto& s : Events("stored", name)) {
            const std::string key = s["key"];
            if (key.rfind("StarCount:", 0) == 0)
                traced[key] = std::to_string(std::max(std::atoi(traced[key].c_str()), s["value"].get<int>()));
            else if (key.rfind("LevelUnlock:", 0) == 0)
                traced[key] = s["value"];
        }
    };
    while (true) {
        const bool more = std::chrono::steady_clock::now() < end;
        for (std::size_t who = 0; who < plays.size(); ++who) {
            int status = 0;
            if (running[who] > 0 && waitpid(running[who], &status, WNOHANG) == 0)
                continue;
            if (running[who] > 0) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "game " << who << " run " << runs[who];
                collect(who);
                ++runs[who];
                running[who] = -1;
            }
            if (more)
                running[who] = Start(plays[who], std::to_string(who) + "-" + std::to_string(runs[who]));
        }
        for (const auto& [key, stars] : StarCounts(store())) {
            if (stars < seen[key])
                falls.push_back(key + " fell from " + std::to_string(seen[key]) + " to " + std::to_string(stars));
            seen[key] = std::max(seen[key], stars);
        }
        if (!more && running[0] < 0 && running[1] < 0)
            break;
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(falls.empty()) << falls.size() << " falls, the first: " << falls.front();
    EXPECT_GE(runs[1], 1);
    ASSERT_FALSE(traced.empty());
    for (const auto& [key, value] : traced)
        EXPECT_EQ(Stored(key), value) << key;
}

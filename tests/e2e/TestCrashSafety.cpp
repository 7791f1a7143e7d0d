// Progress survives a killed game: whatever the trace reported as stored is in the store.
#include "GameRun.h"

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

namespace {

std::string Query(const std::filesystem::path& file, const char* sql)
{
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
}

// The frame of the last complete line of the trace, or -1.
long LastTracedFrame(const std::filesystem::path& trace)
{
    std::ifstream in(trace);
    long frame = -1;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.back() == '}')
            frame = nlohmann::json::parse(line, nullptr, false).value("frame", frame);
    return frame;
}

} // namespace

TEST_F(GameRun, EveryReportedStoreWriteSurvivesAKillAtARandomMoment)
{
    // Kill points spread over the first few levels, chosen by frame so that a slow machine
    // (or a sanitizer build) kills at the same moments of the game as a fast one.
    std::mt19937 random(20261229);
    std::uniform_int_distribution<long> killAtFrame(150, 1400);
    constexpr int kKills = 8;
    int progressSeen = 0;
    for (int round = 0; round < kKills; ++round) {
        std::error_code ec;
        std::filesystem::remove(trace(), ec);
        const pid_t game = Start({"--autoplay"});
        const long target = killAtFrame(random);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (LastTracedFrame(trace()) < target && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        kill(game, SIGKILL);
        ASSERT_EQ(Wait(game), 128 + SIGKILL) << "round " << round;

        // What the trace said had committed before the kill.
        const auto stored = Events("stored");
        // The game starts again on the same folder and finds its store sound.
        ASSERT_EQ(Run({"--frames", "1"}), 0) << "round " << round;
        EXPECT_EQ(Query(store(), "PRAGMA integrity_check"), "ok") << "round " << round;
        for (const auto& s : stored) {
            const std::string key = s["key"];
            if (key.rfind("StarCount:", 0) != 0 && key.rfind("LevelUnlock:", 0) != 0)
                continue;
            ++progressSeen;
            const std::string expected = s["value"].is_number() ? std::to_string(s["value"].get<int>())
                                                                : s["value"].get<std::string>();
            EXPECT_EQ(Stored(key), expected) << key << " in round " << round;
        }
        std::filesystem::remove_all(folder / "data", ec); // the next round starts fresh
    }
    EXPECT_GT(progressSeen, 0); // some kills came after a level was won
}

// A win is saved whole at the moment it is judged: a kill at any tenth of a second of the three
// seconds after it (the settlement's sequence and the screen after it) keeps the stars and the
// next level's unlock.
TEST_F(GameRun, AKillAtAnyMomentAfterAWinKeepsItsStarsAndTheNextLevel)
{
    const std::string stars = "StarCount:GroupID0LevelID0", unlock = "LevelUnlock:GroupID0LevelID1";
    ASSERT_EQ(Run({"--autoplay", "--frames", "600"}), 0);
    long won = -1;
    for (const auto& s : Events("stored"))
        if (s["key"] == stars && won < 0)
            won = s["frame"];
    ASSERT_GT(won, 0);

    // Six games at a time, each in a folder of its own, each killed as soon as it has drawn
    // the frame of its moment (a picture of that frame is the sign).
    constexpr int kTenths = 30, kSideBySide = 6;
    for (int first = 0; first <= kTenths; first += kSideBySide) {
        std::vector<std::pair<int, pid_t>> games;
        for (int tenth = first; tenth <= std::min(kTenths, first + kSideBySide - 1); ++tenth) {
            const std::string name = std::to_string(tenth);
            const std::string shot = (folder / ("at-" + name + ".png")).string();
            games.emplace_back(tenth, Start({"--autoplay", "--screenshot-at", std::to_string(won + tenth * 6) + ":" + shot},
                                            name, folder / ("data-" + name)));
        }
        for (const auto& [tenth, game] : games) {
            const std::filesystem::path shot = folder / ("at-" + std::to_string(tenth) + ".png");
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
            while (!std::filesystem::exists(shot) && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            kill(game, SIGKILL);
            ASSERT_EQ(Wait(game), 128 + SIGKILL) << "killed " << tenth << " tenths after the win";
        }
        for (const auto& [tenth, game] : games) {
            const std::string name = std::to_string(tenth);
            const std::filesystem::path data = folder / ("data-" + name);
            ASSERT_EQ(Wait(Start({"--frames", "1"}, name, data)), 0);
            EXPECT_EQ(StoredValue(data / "prefs.sqlite3", stars, ""), "3") << tenth << " tenths after the win";
            EXPECT_EQ(StoredValue(data / "prefs.sqlite3", unlock, ""), "True") << tenth << " tenths after the win";
        }
    }
}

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

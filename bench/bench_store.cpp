// What a save costs the frame that makes it: on a free store, and while another program
// holds the store's write lock (the save is kept for later and must not wait for it).
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

std::filesystem::path Folder()
{
    return std::filesystem::temp_directory_path() / ("crystal-bench-store-" + std::to_string(::getpid()));
}

void BM_SaveOnAFreeStore(benchmark::State& state)
{
    engine::Debug::set_quiet(true);
    engine::PlayerPrefs::Open(Folder().string());
    int n = 0;
    for (auto _ : state) {
        ++n;
        engine::PlayerPrefs::RaiseInt("StarCount:GroupID0LevelID" + std::to_string(n % 200), n);
    }
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(Folder());
}
BENCHMARK(BM_SaveOnAFreeStore)->Unit(benchmark::kMillisecond);

void BM_SaveWhileAnotherProgramHoldsTheStore(benchmark::State& state)
{
    engine::Debug::set_quiet(true);
    engine::PlayerPrefs::Open(Folder().string());
    engine::PlayerPrefs::SetInt("Made", 1);
    sqlite3* holder = nullptr;
    sqlite3_open((Folder() / "prefs.sqlite3").c_str(), &holder);
    sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    int n = 0;
    for (auto _ : state) {
        // A frame's saves: the stars, the unlock, and the retry the frame loop makes.
        engine::PlayerPrefs::RaiseInt("StarCount:GroupID0LevelID" + std::to_string(n % 200), 3);
        engine::PlayerPrefs::SetString("LevelUnlock:GroupID0LevelID" + std::to_string(++n % 200), "True");
        engine::PlayerPrefs::EndFrame();
    }
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(Folder());
}
BENCHMARK(BM_SaveWhileAnotherProgramHoldsTheStore)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

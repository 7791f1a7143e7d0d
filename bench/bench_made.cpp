// Levels made from codes, as endless and daily play make them: the time to a level ready to
// play, one level per iteration, each on its own seed, by board and difficulty. The budget is
// a 9 x 9 medium level in at most 0.5 s (median).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "generator/LevelMaking.h"
#include "generator/LevelRecipe.h"

namespace {

constexpr int kItems = 17;

std::vector<ItemPtr> Items()
{
    std::vector<ItemPtr> items;
    for (int i = 0; i < kItems; ++i)
        items.push_back(std::make_shared<Item>("item" + std::to_string(i), "", engine::Color(0.5f, 0.5f, 0.5f)));
    return items;
}

// Arguments: width, height, difficulty (0 easy, 1 medium, 2 hard).
void LevelReady(benchmark::State& state)
{
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    const auto difficulty = static_cast<LevelMaking::Difficulty>(state.range(2));
    const std::vector<ItemPtr> items = Items();
    std::vector<double> millis;
    std::vector<int> tries;
    int index = 0;
    for (auto _ : state) {
        const LevelCode code =
            LevelMaking::ForBoard(width, height, difficulty, LevelRecipe::LevelSeed(20261230, index++), kItems);
        const auto started = std::chrono::steady_clock::now();
        LevelMaking making(code, items);
        const std::shared_ptr<GameLevel> level = making.Run();
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        tries.push_back(making.tries());
        if (!level)
            state.SkipWithError("no level within the tries");
    }
    std::sort(millis.begin(), millis.end());
    std::sort(tries.begin(), tries.end());
    const auto at = [](const auto& sorted, double q) {
        return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))];
    };
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height) + " " + LevelMaking::DifficultyName(difficulty));
    state.counters["median_ms"] = at(millis, 0.5);
    state.counters["p90_ms"] = at(millis, 0.9);
    state.counters["max_ms"] = millis.back();
    state.counters["median_tries"] = at(tries, 0.5);
}

// The chooser's boards (the daily's lie among them), each difficulty.
void Boards(benchmark::internal::Benchmark* b)
{
    for (const auto& [width, height] : {std::pair{5, 5}, {7, 7}, {9, 9}, {9, 11}})
        for (int difficulty = 0; difficulty < 3; ++difficulty)
            b->Args({width, height, difficulty});
}

} // namespace

// The budget's board, on more levels.
BENCHMARK(LevelReady)->Name("LevelReady/9x9medium")->Args({9, 9, 1})->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(LevelReady)->Apply(Boards)->Unit(benchmark::kMillisecond)->Iterations(8);

BENCHMARK_MAIN();

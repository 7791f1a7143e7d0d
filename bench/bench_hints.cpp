// The hint's next step by board size, on the positions a player meets who follows the hints:
// from the empty board of shipped levels of that size, every position after each step taken.
// Each iteration advises on one position in turn; median and p90 of one advice in ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "play/HintCoach.h"
#include "play/LineRules.h"
#include "progress/LevelCatalogueFile.h"

namespace {

// Enough levels of a size to vary the positions, few enough to set them up quickly.
constexpr int kLevelsPerSize = 4;

struct Positions {
    std::vector<HintCoach> coaches;
    // The coach of each position and its lines.
    std::vector<std::pair<size_t, LineRules::Lines>> lines;
};

Positions Walk(int width, int height)
{
    static const ItemCatalogue items = ItemCatalogue::Load(std::string(CRYSTAL_ASSET_DIR) + "/items.json");
    static const auto catalogue =
        LevelCatalogueFile::Load(std::string(CRYSTAL_ASSET_DIR) + "/levels/catalogue.json", items);
    Positions out;
    for (int id = 0; id < catalogue->levelCount() && static_cast<int>(out.coaches.size()) < kLevelsPerSize; ++id) {
        const GameLevel& level = *catalogue->GetLevelByID(id);
        if (level.xCount() != width || level.yCount() != height)
            continue;
        HintCoach coach;
        coach.Begin(level);
        LineRules rules;
        rules.Begin(level);
        out.lines.emplace_back(out.coaches.size(), rules.CurrentLines());
        while (coach.Press(rules) && coach.Press(rules))
            out.lines.emplace_back(out.coaches.size(), rules.CurrentLines());
        coach.Begin(level); // its counts back to none
        out.coaches.push_back(std::move(coach));
    }
    return out;
}

void BM_NextStep(benchmark::State& state)
{
    const Positions positions = Walk(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (positions.lines.empty()) {
        state.SkipWithError("no shipped level of this size");
        return;
    }
    std::vector<double> ms;
    size_t next = 0;
    for (auto _ : state) {
        const auto& [coach, lines] = positions.lines[next];
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(positions.coaches[coach].Advise(lines));
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        next = (next + 1) % positions.lines.size();
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["positions"] = static_cast<double>(positions.lines.size());
}
// The shipped board sizes, smallest to largest.
BENCHMARK(BM_NextStep)
    ->Args({5, 5})->Args({5, 6})->Args({6, 6})->Args({6, 7})->Args({7, 7})->Args({8, 8})->Args({8, 9})->Args({9, 9})
    ->Args({9, 10})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

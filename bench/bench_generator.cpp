// The pair placer on square boards of 5 to 9 cells: time and attempts to a covered level, one
// level per iteration, each from its own seed.
//
// Then ways to unique levels that meet the quality rules, side by side, on one core: unique
// rule-meeting levels a second and the median time to one level, at 7 x 7 (7 pairs), 9 x 9
// (10 pairs) and 12 x 12 (17 pairs).
// - Weave: one path through the board reshaped by backbite moves, cut into lines (the kept way);
// - PlacerSplits: the pair placer with lines split where two solutions differ, the rules as a filter;
// - PlacerSeeds: the pair placer laying every pair, many seeds through the counter, the rules as a filter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Random.h"
#include "generator/LevelRecipe.h"
#include "generator/PairPlacement.h"
#include "generator/PuzzleGate.h"

namespace {

// The pack's item count for a square board of that side.
int PackItems(int side)
{
    switch (side) {
    case 5:
        return 4;
    case 6:
        return 5;
    case 7:
        return 6;
    case 8:
        return 7;
    default:
        return 8;
    }
}

std::vector<ItemPtr> Items(int count)
{
    std::vector<ItemPtr> items;
    for (int i = 0; i < count; ++i)
        items.push_back(std::make_shared<Item>("item" + std::to_string(i), "", engine::Color(0.5f, 0.5f, 0.5f)));
    return items;
}

// The same loop on the level's own operations, each step as the rules state it (line
// membership by scanning the lines, a fresh neighbour list per query): the reference.
AutoSetResult AutoSetOnTheLevel(GameLevel& level, const std::vector<ItemPtr>& items, int maxAttempts, engine::RandomSequence& random)
{
    AutoSetResult result;
    while (result.attempts < maxAttempts) {
        ++result.attempts;
        level.ClearAllTargetPoint();
        SetNewTargetPointFromItems(level, items, random);
        if (LineFullAllLattice(level, random)) {
            result.covered = true;
            break;
        }
    }
    return result;
}

template <AutoSetResult (*Place)(GameLevel&, const std::vector<ItemPtr>&, int, engine::RandomSequence&)>
void Covered(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const std::vector<ItemPtr> items = Items(PackItems(side));
    std::vector<double> millis;
    std::vector<int> attempts;
    std::uint64_t index = 0;
    for (auto _ : state) {
        GameLevel level;
        level.SetXYCount(side, side);
        engine::RandomSequence random(LevelRecipe::LevelSeed(20261229, static_cast<int>(index++)));
        const auto started = std::chrono::steady_clock::now();
        const AutoSetResult result = Place(level, items, 1000000, random);
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        attempts.push_back(result.attempts);
        if (!result.covered)
            state.SkipWithError("no cover");
        benchmark::DoNotOptimize(level.targetPoints.data());
    }
    double totalMillis = 0;
    long long totalAttempts = 0;
    for (std::size_t i = 0; i < millis.size(); ++i) {
        totalMillis += millis[i];
        totalAttempts += attempts[i];
    }
    std::sort(millis.begin(), millis.end());
    std::sort(attempts.begin(), attempts.end());
    const auto at = [](const auto& sorted, double q) { return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))]; };
    state.counters["items"] = PackItems(side);
    state.counters["median_ms"] = at(millis, 0.5);
    state.counters["p90_ms"] = at(millis, 0.9);
    state.counters["max_ms"] = millis.back();
    state.counters["median_attempts"] = at(attempts, 0.5);
    state.counters["p90_attempts"] = at(attempts, 0.9);
    state.counters["max_attempts"] = attempts.back();
    // The cost of one attempt, which is what grows with the board.
    state.counters["us_per_attempt"] = 1000.0 * totalMillis / static_cast<double>(totalAttempts);
}

enum Way { kWeave, kPlacerSplits, kPlacerSeeds };

int PairsFor(int side) { return side == 7 ? 7 : side == 9 ? 10 : 17; }

template <Way way>
void Levels(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const int pairs = PairsFor(side);
    const std::vector<ItemPtr> items = Items(17);
    LevelRecipe recipe;
    recipe.width = side;
    recipe.height = side;
    recipe.itemCount = way == kPlacerSplits ? (pairs + 2) / 2 : pairs;
    PuzzleGate::Rules rules;
    rules.pairs = pairs;
    // The placer's ways seldom meet the rules: each iteration is a bounded run of tries.
    rules.maxTries = way == kWeave ? 100000 : 20;
    std::vector<double> millis;
    double total = 0;
    int made = 0;
    long long tries = 0;
    int index = 0;
    for (auto _ : state) {
        const std::uint64_t seed = LevelRecipe::LevelSeed(20261230, index++);
        const auto started = std::chrono::steady_clock::now();
        const PuzzleGate::Passed passed = way == kWeave ? PuzzleGate::Weave(recipe, seed, items, rules)
                                                        : PuzzleGate::Make(recipe, seed, items, 10000, rules);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        total += ms;
        tries += passed.tries;
        if (passed.level) {
            ++made;
            millis.push_back(ms);
        }
        benchmark::DoNotOptimize(passed.level);
    }
    std::sort(millis.begin(), millis.end());
    state.counters["pairs"] = pairs;
    state.counters["levels_per_s"] = 1000.0 * made / std::max(total, 1e-9);
    state.counters["median_ms"] = millis.empty() ? 0.0 : millis[millis.size() / 2];
    state.counters["tries_per_level"] = made > 0 ? static_cast<double>(tries) / made : static_cast<double>(tries);
    state.counters["made"] = made;
}

} // namespace

BENCHMARK(Covered<AutoSetTargetPoint>)->Name("AutoSetTargetPoint")->DenseRange(5, 9)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(Covered<AutoSetOnTheLevel>)->Name("AutoSetOnTheLevelsOwnOperations")->DenseRange(5, 9)->Unit(benchmark::kMillisecond)->Iterations(100);

BENCHMARK(Levels<kWeave>)->Name("Weave")->Arg(7)->Arg(9)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(Levels<kWeave>)->Name("Weave")->Arg(12)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(Levels<kPlacerSplits>)->Name("PlacerSplits")->Arg(7)->Arg(9)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(Levels<kPlacerSeeds>)->Name("PlacerSeeds")->Arg(7)->Arg(9)->Iterations(10)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

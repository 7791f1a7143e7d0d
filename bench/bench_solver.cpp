// The solver and the puzzle gate on the shipped levels: a uniqueness check (count to 2) of a
// 9 x 9 level, the whole catalogue checked on one core, the difficulty rating, and a unique
// 9 x 9 level made through the gate.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "generator/PuzzleGate.h"
#include "progress/LevelCatalogueFile.h"
#include "solver/DeductionSolver.h"
#include "solver/SolutionCounter.h"

namespace {

const ItemCatalogue& Items()
{
    static const ItemCatalogue items = ItemCatalogue::Load(std::string(CRYSTAL_ASSET_DIR) + "/items.json");
    return items;
}

const std::vector<LinkPuzzle>& Shipped()
{
    static const std::vector<LinkPuzzle> puzzles = [] {
        const auto catalogue = LevelCatalogueFile::Load(std::string(CRYSTAL_ASSET_DIR) + "/levels/catalogue.json", Items());
        std::vector<LinkPuzzle> all;
        for (int id = 0; id < catalogue->levelCount(); ++id)
            all.push_back(LinkPuzzle::FromLevel(*catalogue->GetLevelByID(id)));
        return all;
    }();
    return puzzles;
}

std::vector<LinkPuzzle> ShippedOfSize(int width, int height)
{
    std::vector<LinkPuzzle> some;
    for (const LinkPuzzle& p : Shipped()) {
        if (p.width == width && p.height == height)
            some.push_back(p);
    }
    return some;
}

// One shipped 9 x 9 level per iteration, in turn.
void BM_UniqueCheck9x9(benchmark::State& state)
{
    const std::vector<LinkPuzzle> levels = ShippedOfSize(9, 9);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SolutionCounter(levels[next]).CountSolutions(2));
        next = (next + 1) % levels.size();
    }
}
BENCHMARK(BM_UniqueCheck9x9)->Unit(benchmark::kMillisecond);

// Every shipped level counted to 2, one after the other on this thread.
void BM_CheckCatalogue(benchmark::State& state)
{
    for (auto _ : state) {
        for (const LinkPuzzle& p : Shipped())
            benchmark::DoNotOptimize(SolutionCounter(p).CountSolutions(2));
    }
}
BENCHMARK(BM_CheckCatalogue)->Unit(benchmark::kMillisecond);

void BM_RateCatalogue(benchmark::State& state)
{
    for (auto _ : state) {
        for (const LinkPuzzle& p : Shipped())
            benchmark::DoNotOptimize(DeductionSolver(p).Rate());
    }
}
BENCHMARK(BM_RateCatalogue)->Unit(benchmark::kMillisecond);

// A unique 9 x 9 level with the shipped recipe (7 placed, 13 pairs, a deeper step), one seed
// per iteration; "tries" is the gate's tries per level.
void BM_GateUnique9x9(benchmark::State& state)
{
    LevelRecipe recipe;
    recipe.width = 9;
    recipe.height = 9;
    recipe.itemCount = 7;
    PuzzleGate::Rules rules;
    rules.pairs = 13;
    rules.needsDeepStep = true;
    std::uint64_t seed = 0;
    long long tries = 0;
    for (auto _ : state) {
        const PuzzleGate::Passed passed = PuzzleGate::Make(recipe, LevelRecipe::LevelSeed(7, static_cast<int>(seed++)), Items().items(),
                                                           10000, rules);
        tries += passed.tries;
        benchmark::DoNotOptimize(passed.level);
    }
    state.counters["tries"] = benchmark::Counter(static_cast<double>(tries), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GateUnique9x9)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();

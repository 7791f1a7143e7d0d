// The solver and the puzzle gate on the shipped levels: a uniqueness check (count to 2) of a
// 9 x 9 level, the whole catalogue checked on one core, the difficulty rating (deeper steps and
// techniques), a unique 9 x 9 level made through the gate, and `pack build` of the shipped
// pack on two cores.
#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "generator/PuzzleGate.h"
#include "progress/LevelCatalogueFile.h"
#include "solver/DeductionSolver.h"
#include "solver/SolutionCounter.h"
#include "solver/TechniqueSolver.h"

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

// A 30 x 30 open board with two pairs, far beyond counting: the time to give it up (Solve,
// which keeps every frontier, so the memory bound is what stops it). Target: under a second.
void BM_RefuseOpen30x30(benchmark::State& state)
{
    LinkPuzzle open;
    open.width = 30;
    open.height = 30;
    open.hole.assign(900, 0);
    open.pairs = {{open.Index(0, 0), open.Index(29, 29)}, {open.Index(0, 29), open.Index(29, 0)}};
    for (auto _ : state) {
        const SolutionCounter::Solved solved = SolutionCounter(open).Solve();
        if (solved.complete)
            state.SkipWithError("counted");
    }
}
BENCHMARK(BM_RefuseOpen30x30)->Unit(benchmark::kMillisecond)->Iterations(3);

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

// The same on the technique scale: every level solved step by step.
void BM_TechniqueRateCatalogue(benchmark::State& state)
{
    for (auto _ : state) {
        for (const LinkPuzzle& p : Shipped())
            benchmark::DoNotOptimize(TechniqueSolver(p).Rate());
    }
}
BENCHMARK(BM_TechniqueRateCatalogue)->Unit(benchmark::kMillisecond);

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
    rules.leastRating = 1;
    rules.rough = true;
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

// The whole shipped pack with --jobs 2, the child held to two cores; wall-clock time.
void BM_PackBuildTwoCores(benchmark::State& state)
{
    const std::string output = (std::filesystem::temp_directory_path() / "crystal-bench-pack.json").string();
    const std::string pack = std::string(CRYSTAL_ASSET_DIR) + "/levels/pack.json";
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            cpu_set_t two;
            CPU_ZERO(&two);
            CPU_SET(0, &two);
            CPU_SET(1, &two);
            if (sched_setaffinity(0, sizeof two, &two) != 0 || !std::freopen("/dev/null", "w", stdout))
                _exit(127);
            execl(CRYSTAL_AUTHOR, CRYSTAL_AUTHOR, "pack", "build", pack.c_str(), "-o", output.c_str(), "--jobs", "2", "--quiet", nullptr);
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("crystal-author pack build failed");
    }
    std::filesystem::remove(output);
}
BENCHMARK(BM_PackBuildTwoCores)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1)->Repetitions(3);

} // namespace

BENCHMARK_MAIN();

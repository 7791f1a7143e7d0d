// The hint's next step: the time of TechniqueSolver::NextStep from every position a player
// passes following the hints from an empty board to the win, by board size, on the shipped
// levels, on made hard levels, and on woven levels without a rating band that need look-ahead.
// The budget: at most 20 ms median and 60 ms p90 up to 9 x 11.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "generator/LevelMaking.h"
#include "generator/LevelRecipe.h"
#include "generator/PuzzleGate.h"
#include "progress/LevelCatalogueFile.h"
#include "solver/TechniqueSolver.h"

namespace {

// Loads the item file on the first call and keeps it for the life of the program, so the
// references handed to the level makers below stay valid.
const ItemCatalogue& Items()
{
    static const ItemCatalogue items = ItemCatalogue::Load(std::string(CRYSTAL_ASSET_DIR) + "/items.json");
    return items;
}

// Scans the whole catalogue for each size, but reads the file only once, through the static. Width
// and height are compared in that order, so a 6 x 5 level does not count as 5 x 6. With no match
// the result is empty and Road sets no counters.
std::vector<LinkPuzzle> ShippedOfSize(int width, int height)
{
    static const auto catalogue = LevelCatalogueFile::Load(std::string(CRYSTAL_ASSET_DIR) + "/levels/catalogue.json", Items());
    std::vector<LinkPuzzle> some;
    for (int id = 0; id < catalogue->levelCount(); ++id) {
        const LinkPuzzle puzzle = LinkPuzzle::FromLevel(*catalogue->GetLevelByID(id));
        if (puzzle.width == width && puzzle.height == height)
            some.push_back(puzzle);
    }
    return some;
}

// Turns consecutive seeds into hard level codes and runs each. The seeds depend only on the index,
// so each run asks for the same codes. At most 4 * count codes are tried (24 for a count of 6), so
// the result can be shorter than asked.
std::vector<LinkPuzzle> MadeHard(int width, int height, int count)
{
    std::vector<LinkPuzzle> made;
    for (int index = 0; static_cast<int>(made.size()) < count && index < 4 * count; ++index) {
        const LevelCode code = LevelMaking::ForBoard(width, height, LevelMaking::Difficulty::Hard, LevelRecipe::LevelSeed(20270103, index),
                                                     Items().itemCount());
        LevelMaking making(code, Items().items());
        // A null level means this code gave none; the loop goes on to the next seed.
        if (const std::shared_ptr<GameLevel> level = making.Run())
            made.push_back(LinkPuzzle::FromLevel(*level));
    }
    return made;
}

// Woven levels of the board with no band on the rating, kept when they need look-ahead.
std::vector<LinkPuzzle> WovenLookingAhead(int width, int height, int pairs, int count)
{
    LevelRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    PuzzleGate::Rules rules;
    rules.pairs = pairs;
    std::vector<LinkPuzzle> kept;
    // Few woven levels may pass the test below, so the cap is wider here: 160 seeds for a count of
    // 4. It bounds the set-up time, and fewer levels may come back.
    for (int index = 0; static_cast<int>(kept.size()) < count && index < 40 * count; ++index) {
        const PuzzleGate::Passed passed = PuzzleGate::Weave(recipe, LevelRecipe::LevelSeed(20270103, index), Items().items(), rules);
        if (!passed.level)
            continue;
        const LinkPuzzle puzzle = LinkPuzzle::FromLevel(*passed.level);
        // The rating's hardest technique must be exactly look-ahead; a level that gets by with
        // lower rungs is dropped.
        if (TechniqueSolver(puzzle).Rate().hardest == Rung(Technique::LookAhead))
            kept.push_back(puzzle);
    }
    return kept;
}

// Follows the hints on each level, timing every call.
void Road(benchmark::State& state, const std::vector<LinkPuzzle>& levels)
{
    std::vector<double> millis;
    for (auto _ : state) {
        // Cleared on each pass, so the counters describe the last pass only.
        millis.clear();
        for (const LinkPuzzle& puzzle : levels) {
            // Built once a level and outside the timed span, so the samples hold the NextStep
            // calls alone.
            const TechniqueSolver solver(puzzle);
            // One empty line for each pair is the empty board the walk starts from.
            std::vector<std::vector<int>> lines(puzzle.pairs.size());
            for (;;) {
                const auto started = std::chrono::steady_clock::now();
                TechniqueSolver::Next next = solver.NextStep(lines);
                millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
                // The call that reports the win has been timed too: a level won in 12 steps adds
                // 13 samples.
                if (next.outcome != TechniqueSolver::Next::Outcome::Step) {
                    if (next.outcome != TechniqueSolver::Next::Outcome::Solved)
                        state.SkipWithError("the hints stopped short of the win");
                    // Leaves this level's walk only; the next level still follows.
                    break;
                }
                // The step's lines become the next position, so each call depends on the one
                // before it.
                lines = std::move(next.lines);
            }
        }
    }
    // With no samples, size() - 1 in the lambda below would wrap round and index far outside the
    // vector.
    if (millis.empty())
        return;
    std::sort(millis.begin(), millis.end());
    // Needs the sorted order. The index is cut down to a whole number: of 10 samples, 0.5 gives
    // index 4 and 0.9 gives index 8.
    const auto at = [&](double q) { return millis[static_cast<std::size_t>(q * static_cast<double>(millis.size() - 1))]; };
    state.counters["positions"] = static_cast<double>(millis.size());
    state.counters["median_ms"] = at(0.5);
    state.counters["p90_ms"] = at(0.9);
    state.counters["max_ms"] = millis.back();
}

void Shipped(benchmark::State& state)
{
    const std::vector<LinkPuzzle> levels = ShippedOfSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    state.SetLabel("shipped " + std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)));
    Road(state, levels);
}

void Made(benchmark::State& state)
{
    const std::vector<LinkPuzzle> levels = MadeHard(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 6);
    state.SetLabel("made hard " + std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)));
    Road(state, levels);
}

void LookingAhead(benchmark::State& state)
{
    // Eight pairs and up to four levels, gathered before the timed loop.
    const std::vector<LinkPuzzle> levels = WovenLookingAhead(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 8, 4);
    state.SetLabel("woven, look-ahead " + std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)));
    Road(state, levels);
}

} // namespace

// One iteration walks every level of the size to the win. The benchmark's own time is that whole
// walk; the time of a single hint is in the counters.
BENCHMARK(Shipped)
    ->Args({5, 5})
    ->Args({5, 6})
    ->Args({6, 6})
    ->Args({6, 7})
    ->Args({7, 7})
    ->Args({8, 8})
    ->Args({8, 9})
    ->Args({9, 9})
    ->Args({9, 10})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(Made)->Args({5, 5})->Args({7, 7})->Args({9, 9})->Args({9, 11})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LookingAhead)->Args({9, 9})->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();

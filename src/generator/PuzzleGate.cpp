#include "generator/PuzzleGate.h"

#include <algorithm>

#include "solver/SolutionCounter.h"

namespace {

// The longest stored line's middle: the split that leaves the most even pair of lines.
std::optional<LatticeCoord> LongestLineMiddle(const GameLevel& level)
{
    const TargetPointInfo* longest = nullptr;
    for (const TargetPointPtr& pair : level.targetPoints) {
        if (!longest || pair->lineLatticeCoords.size() > longest->lineLatticeCoords.size())
            longest = pair.get();
    }
    if (!longest || longest->lineLatticeCoords.size() < 4)
        return std::nullopt;
    return longest->lineLatticeCoords[longest->lineLatticeCoords.size() / 2];
}

} // namespace

bool PuzzleGate::SplitLineAt(GameLevel& level, const LatticeCoord& cell, const std::vector<ItemPtr>& catalogue,
                             engine::RandomSequence& random)
{
    // By value: adding the new pair below moves the level's list.
    for (const TargetPointPtr& pair : std::vector<TargetPointPtr>(level.targetPoints)) {
        std::vector<LatticeCoord>& line = pair->lineLatticeCoords;
        const auto at = std::find(line.begin(), line.end(), cell);
        if (at == line.end())
            continue;
        // The line is cut before entry `cut`, as near the cell as can be: both new tokens must
        // be cells inside the line, so it needs four cells at least.
        const auto n = static_cast<std::ptrdiff_t>(line.size());
        if (n < 4)
            return false;
        const std::ptrdiff_t cut = std::clamp<std::ptrdiff_t>(at - line.begin(), 2, n - 2);
        std::vector<ItemPtr> unused;
        for (const ItemPtr& item : catalogue) {
            if (!level.GetTargetPoint(item))
                unused.push_back(item);
        }
        if (unused.empty())
            return false;
        const ItemPtr item = unused[static_cast<std::size_t>(random.Range(0, static_cast<int>(unused.size())))];

        const TargetPointPtr added = level.AddTargetPoint();
        added->item = item;
        added->lineLatticeCoords.assign(line.begin() + cut, line.end());
        added->lattice01Coord = added->lineLatticeCoords.front();
        added->lattice02Coord = added->lineLatticeCoords.back();
        line.resize(static_cast<std::size_t>(cut));
        pair->lattice02Coord = line.back();
        level.GetLattice(line.back())->SetItemPoint(pair->item);
        level.GetLattice(*added->lattice01Coord)->SetItemPoint(item);
        level.GetLattice(*added->lattice02Coord)->SetItemPoint(item);
        return true;
    }
    return false;
}

PuzzleGate::Passed PuzzleGate::Make(const LevelRecipe& recipe, std::uint64_t seed, const std::vector<ItemPtr>& catalogue,
                                    int maxAttempts, const Rules& rules)
{
    Passed passed;
    for (passed.tries = 1; passed.tries <= rules.maxTries; ++passed.tries) {
        const std::uint64_t trySeed = LevelRecipe::LevelSeed(seed, passed.tries - 1);
        engine::RandomSequence placer(trySeed);
        LevelRecipe::Made made = recipe.Make(placer, catalogue, maxAttempts);
        passed.attempts += made.result.attempts;
        GameLevel& level = *made.level;
        if (!made.result.covered || level.targetPointCount() != recipe.placedCount() || level.targetPointCount() > rules.pairs)
            continue;
        ++passed.covered;

        // The repair draws the new pairs' items on a sequence of its own.
        engine::RandomSequence repair(~trySeed);
        bool unique = false;
        for (;;) {
            const LinkPuzzle puzzle = LinkPuzzle::FromLevel(level);
            const SolutionCounter::Solved solved = SolutionCounter(puzzle).Solve();
            // The stored lines are a solution, so none means the board was too large to count.
            if (!solved.complete || solved.solutions == 0)
                break;
            if (solved.solutions == 1) {
                unique = true;
                break;
            }
            if (level.targetPointCount() >= rules.pairs || !solved.differingCell ||
                !SplitLineAt(level, puzzle.Coord(*solved.differingCell), catalogue, repair))
                break;
        }
        while (unique && level.targetPointCount() < rules.pairs) {
            const std::optional<LatticeCoord> middle = LongestLineMiddle(level);
            unique = middle && SplitLineAt(level, *middle, catalogue, repair);
        }
        if (!unique)
            continue;
        const DeductionSolver deduction(LinkPuzzle::FromLevel(level));
        if (rules.needsDeepStep && deduction.DecidedBySimpleRules())
            continue;
        passed.rating = deduction.Rate();
        passed.level = made.level;
        return passed;
    }
    passed.tries = rules.maxTries;
    return passed;
}

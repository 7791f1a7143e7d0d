/*
 * Produces levels and keeps one only if the exact counter finds a single solution and the quality
 * and rating checks accept it. Make edits a placed level in place, splitting lines until it is
 * unique and has enough pairs, whereas Weaving::Try judges bare lines and builds a level only once
 * they have passed. Both go from coverage to uniqueness to the rules and count in Passed how many
 * tries got through the first two stages. Passed::level stays null until a try succeeds.
 */
#include "generator/PuzzleGate.h"

#include <algorithm>

#include "generator/ItemManger.h"
#include "generator/LevelQuality.h"
#include "generator/LevelVariety.h"
#include "generator/LineWeaver.h"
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
    // SplitLineAt needs four cells. When the longest line is shorter, no line of the level can be
    // split.
    if (!longest || longest->lineLatticeCoords.size() < 4)
        return std::nullopt;
    // For seven cells this is entry 3, and the cut before it leaves lines of three and four cells.
    return longest->lineLatticeCoords[longest->lineLatticeCoords.size() / 2];
}

// Whether a unique level passes the rules beyond uniqueness; its rating is kept in `passed`.
bool PassesRules(const LinkPuzzle& puzzle, const LevelQuality::Lines& lines, const PuzzleGate::Rules& rules, PuzzleGate::Passed& passed)
{
    // A rough draft skips the quality and stripe tests but must still meet the rating bounds.
    if (!rules.rough && (!LevelQuality::Meets(puzzle, lines) || LevelVariety::StraightCells(puzzle, lines).striped()))
        return false;
    const DeductionSolver deduction(puzzle);
    // The simple rules alone are cheaper than a rating, and settle a least rating of 1.
    if (rules.leastRating >= 1 && deduction.DecidedBySimpleRules())
        return false;
    // Written before the bounds are tested, so a result without a level may carry the rating of a
    // level that was turned down.
    passed.rating = deduction.Rate();
    return passed.rating.score() >= rules.leastRating && passed.rating.score() <= rules.mostRating;
}

// A level of the board with one pair per line, item k on line k.
std::shared_ptr<GameLevel> LevelOfLines(const LinkPuzzle& puzzle, const LevelQuality::Lines& lines, const std::vector<ItemPtr>& items)
{
    // Needs an item for each line and at least one cell in each line. The board must get its size
    // before the end cells can be looked up and marked.
    auto level = std::make_shared<GameLevel>();
    level->SetXYCount(puzzle.width, puzzle.height);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const TargetPointPtr pair = level->AddTargetPoint();
        pair->item = items[k];
        for (const int cell : lines[k])
            pair->lineLatticeCoords.push_back(puzzle.Coord(cell));
        pair->lattice01Coord = pair->lineLatticeCoords.front();
        pair->lattice02Coord = pair->lineLatticeCoords.back();
        level->GetLattice(*pair->lattice01Coord)->SetItemPoint(items[k]);
        level->GetLattice(*pair->lattice02Coord)->SetItemPoint(items[k]);
    }
    return level;
}

} // namespace

// Everything that can fail is checked before the first change and before the random draw, so a
// false result leaves both the level and the sequence as they were.
bool PuzzleGate::SplitLineAt(GameLevel& level, const LatticeCoord& cell, const std::vector<ItemPtr>& catalogue,
                             engine::RandomSequence& random)
{
    // By value: adding the new pair below moves the level's list.
    for (const TargetPointPtr& pair : std::vector<TargetPointPtr>(level.targetPoints)) {
        // The copied list shares its pairs with the level, so shortening this line changes the
        // level's own pair.
        std::vector<LatticeCoord>& line = pair->lineLatticeCoords;
        const auto at = std::find(line.begin(), line.end(), cell);
        if (at == line.end())
            continue;
        // The line is cut before entry `cut`, as near the cell as can be: both new tokens must
        // be cells inside the line, so it needs four cells at least.
        const auto n = static_cast<std::ptrdiff_t>(line.size());
        if (n < 4)
            return false;
        // The new tokens sit at entries cut - 1 and cut. With six cells the cut stays within 2 to
        // 4: a cell at entry 0 gives 2 and one at entry 5 gives 4, so both parts keep at least two
        // cells and neither new token falls on an old end.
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
        // The tail is copied out before the resize below drops it from the old line.
        added->lineLatticeCoords.assign(line.begin() + cut, line.end());
        added->lattice01Coord = added->lineLatticeCoords.front();
        added->lattice02Coord = added->lineLatticeCoords.back();
        line.resize(static_cast<std::size_t>(cut));
        pair->lattice02Coord = line.back();
        // Cutting seven cells at 3 leaves entries 0 to 2 with the old item and gives 3 to 6 to the
        // new one. Entry 6 already was a token, and its item is replaced below.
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
        // The count starts at 1 but the seeds at 0, so the first try uses LevelSeed(seed, 0).
        const std::uint64_t trySeed = LevelRecipe::LevelSeed(seed, passed.tries - 1);
        engine::RandomSequence placer(trySeed);
        LevelRecipe::Made made = recipe.Make(placer, catalogue, maxAttempts);
        passed.attempts += made.result.attempts;
        GameLevel& level = *made.level;
        // Splits only add pairs, so a level that already has too many can't be brought back to the
        // wanted count.
        if (!made.result.covered || level.targetPointCount() != recipe.placedCount() || level.targetPointCount() > rules.pairs)
            continue;
        ++passed.covered;

        // The repair draws the new pairs' items on a sequence of its own.
        engine::RandomSequence repair(~trySeed);
        bool unique = false;
        // Each round either stops or adds one pair and counts again. With four pairs placed and
        // six wanted, there are at most two splits; if the level still has two solutions at six
        // pairs, the try is given up.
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
        // No new count is needed here, because a split can't add a solution. `unique` also turns
        // false when no line can be split or no item is left, which drops a try that can't reach
        // the wanted number of pairs.
        while (unique && level.targetPointCount() < rules.pairs) {
            const std::optional<LatticeCoord> middle = LongestLineMiddle(level);
            unique = middle && SplitLineAt(level, *middle, catalogue, repair);
        }
        if (!unique)
            continue;
        ++passed.unique;
        // The puzzle is read from the level again, since the splits may have changed its pairs
        // after the last count.
        const LinkPuzzle puzzle = LinkPuzzle::FromLevel(level);
        if (!PassesRules(puzzle, LevelQuality::StoredLines(level, puzzle), rules, passed))
            continue;
        passed.level = made.level;
        return passed;
    }
    // The loop leaves the counter one past the limit.
    passed.tries = rules.maxTries;
    return passed;
}

PuzzleGate::Weaving::Weaving(const LevelRecipe& recipe, std::uint64_t seed, std::vector<ItemPtr> catalogue, const Rules& rules)
    : recipe_(recipe), catalogue_(std::move(catalogue)), rules_(rules), random_(seed)
{
    const std::size_t itemsThere = recipe.itemNames.empty() ? catalogue_.size() : recipe.itemNames.size();
    // A negative pair count cast to size_t would become huge, hence the clamp to zero. Without a
    // weaver weavable() is false and Try can't succeed.
    if (itemsThere >= static_cast<std::size_t>(std::max(rules.pairs, 0)) && recipe.holes.empty())
        weaver_ = std::make_unique<LineWeaver>(recipe.width, recipe.height, random_);
}

// Defined here, where LineWeaver is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
PuzzleGate::Weaving::~Weaving() = default;

// Once a level has passed, further calls return true without drawing or counting. A try without a
// weaver still counts as a try.
bool PuzzleGate::Weaving::Try()
{
    if (passed_.level)
        return true;
    ++passed_.tries;
    if (!weaver_)
        return false;
    const std::optional<LevelQuality::Lines> lines = weaver_->Weave(rules_.pairs);
    if (!lines)
        return false;
    ++passed_.covered;
    const LinkPuzzle puzzle = weaver_->Puzzle(*lines);
    const SolutionCounter::Solved solved = SolutionCounter(puzzle).Solve();
    if (!solved.complete || solved.solutions != 1)
        return false;
    ++passed_.unique;
    if (!PassesRules(puzzle, *lines, rules_, passed_))
        return false;
    // Named items are taken in order, item k for line k, and names beyond the number of lines go
    // unused.
    std::vector<ItemPtr> items = recipe_.itemNames;
    if (items.empty()) {
        ItemManger manager;
        for (const ItemPtr& item : catalogue_)
            manager.AddItem(item);
        // Items are drawn only after the lines have passed, so failed tries use up no draws on
        // them.
        items = manager.GetRandomItems(rules_.pairs, random_);
    }
    passed_.level = LevelOfLines(puzzle, *lines, items);
    return true;
}

PuzzleGate::Passed PuzzleGate::Weave(const LevelRecipe& recipe, std::uint64_t seed, const std::vector<ItemPtr>& catalogue,
                                     const Rules& rules)
{
    // weavable() is tested first, so a recipe that can't be woven returns at once with zero tries
    // instead of running to the limit.
    Weaving weaving(recipe, seed, catalogue, rules);
    while (weaving.weavable() && weaving.passed().tries < rules.maxTries && !weaving.Try()) {
    }
    return weaving.passed();
}

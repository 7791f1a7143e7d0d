// The puzzle gate, and the shipped pack that it made: one solution per level, the recipe's
// pairs, the quality rules, and difficulty that climbs.
#include <gtest/gtest.h>

#include <map>

#include "generator/CatalogueReview.h"
#include "generator/GeneratorTestKit.h"
#include "generator/LevelPack.h"
#include "generator/LevelQuality.h"
#include "generator/LevelVariety.h"
#include "generator/PuzzleGate.h"
#include "model/TestBoards.h"
#include "progress/LevelCatalogueFile.h"
#include "solver/SolutionCounter.h"

namespace {

SolutionCounter::Solved Solve(const GameLevel& level) { return SolutionCounter(LinkPuzzle::FromLevel(level)).Solve(); }

// The stored lines, as the solver writes them: cell indices from token a.
std::vector<std::vector<int>> StoredLines(const GameLevel& level)
{
    std::vector<std::vector<int>> lines;
    for (const TargetPointPtr& pair : level.targetPoints) {
        lines.emplace_back();
        for (const LatticeCoord& c : pair->lineLatticeCoords)
            lines.back().push_back(c.x + c.y * level.xCount());
    }
    return lines;
}

} // namespace

// The pair placer's way, as it was: its splits leave short lines, so its levels are drafts.
TEST(PuzzleGate, MakesUniqueLevelsWithExactlyTheWantedPairs)
{
    const std::vector<ItemPtr> items = MakeItems(17);
    const struct {
        int width, height, placed, pairs;
        bool deep;
    } cases[] = {{5, 5, 3, 5, false}, {6, 7, 5, 8, true}, {8, 8, 6, 11, true}, {9, 9, 7, 13, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        LevelRecipe recipe;
        recipe.width = c.width;
        recipe.height = c.height;
        recipe.itemCount = c.placed;
        PuzzleGate::Rules rules;
        rules.pairs = c.pairs;
        rules.leastRating = c.deep ? 1 : 0;
        rules.rough = true;
        const PuzzleGate::Passed passed = PuzzleGate::Make(recipe, 11, items, 10000, rules);
        ASSERT_TRUE(passed.level);
        const GameLevel& level = *passed.level;
        EXPECT_EQ(level.targetPointCount(), c.pairs);
        const SolutionCounter::Solved solved = Solve(level);
        EXPECT_EQ(solved.solutions, 1u);
        EXPECT_EQ(solved.lines, StoredLines(level)) << "the stored lines are the one solution";
        EXPECT_EQ(passed.rating.simpleOnly(), DeductionSolver(LinkPuzzle::FromLevel(level)).DecidedBySimpleRules());
        if (c.deep) {
            EXPECT_FALSE(passed.rating.simpleOnly());
        }
        // Each token cell holds its pair's item; every item once.
        std::set<ItemPtr> used;
        for (const TargetPointPtr& pair : level.targetPoints) {
            EXPECT_TRUE(used.insert(pair->item).second);
            EXPECT_EQ(level.GetLattice(*pair->lattice01Coord)->item(), pair->item);
            EXPECT_EQ(level.GetLattice(*pair->lattice02Coord)->item(), pair->item);
        }

        const PuzzleGate::Passed again = PuzzleGate::Make(recipe, 11, items, 10000, rules);
        EXPECT_EQ(Describe(*again.level), Describe(level)) << "one seed, one level";
    }
}

TEST(PuzzleGate, GivesUpAfterItsTriesWhenThePairsCannotBeMet)
{
    LevelRecipe recipe;
    recipe.width = 9;
    recipe.height = 9;
    recipe.itemCount = 8;
    PuzzleGate::Rules rules;
    rules.pairs = 8; // no room for a split, and the placer alone is never unique here
    rules.maxTries = 5;
    rules.rough = true;
    const PuzzleGate::Passed passed = PuzzleGate::Make(recipe, 3, MakeItems(17), 10000, rules);
    EXPECT_FALSE(passed.level);
    EXPECT_EQ(passed.tries, 5);
    EXPECT_GT(passed.covered, 0);
}

// A split keeps the stored lines a solution, and a unique level unique.
TEST(PuzzleGate, SplittingALineKeepsItsSolution)
{
    TestLevel made = MakeLevel({"....A", ".....", ".....", ".....", "A...."});
    // The one line back and forth along the rows, from the bottom left.
    std::vector<LatticeCoord> snake;
    for (int y = 0; y < 5; ++y) {
        for (int i = 0; i < 5; ++i)
            snake.emplace_back(y % 2 == 0 ? i : 4 - i, y);
    }
    SetLine(made.pair('A'), snake);
    const std::vector<ItemPtr> items = MakeItems(3);
    GameLevel& level = *made.level;
    engine::RandomSequence random;
    EXPECT_TRUE(PuzzleGate::SplitLineAt(level, {2, 0}, items, random));
    ASSERT_EQ(level.targetPointCount(), 2);
    const TargetPointInfo& first = *level.targetPoints[0];
    const TargetPointInfo& second = *level.targetPoints[1];
    EXPECT_EQ(first.lineLatticeCoords.back(), (LatticeCoord{1, 0}));
    EXPECT_EQ(second.lineLatticeCoords.front(), (LatticeCoord{2, 0}));
    EXPECT_EQ(first.lineLatticeCoords.size() + second.lineLatticeCoords.size(), 25u);
    EXPECT_EQ(Solve(level).lines, StoredLines(level));
    EXPECT_TRUE(level.GetLattice(1, 0)->isItemPoint);
    EXPECT_EQ(level.GetLattice(4, 4)->item(), second.item);
    // A line of three cells has no inside pair of cells to become tokens.
    TestLevel shortLine = MakeLevel({"A.A"});
    SetLine(shortLine.pair('A'), {{0, 0}, {1, 0}, {2, 0}});
    EXPECT_FALSE(PuzzleGate::SplitLineAt(*shortLine.level, {1, 0}, items, random));
    EXPECT_EQ(shortLine.level->targetPointCount(), 1);
}

// Woven levels: unique, the quality rules met, the rating asked for, one level per seed.
TEST(PuzzleGate, WeavesUniqueLevelsThatMeetTheRules)
{
    const std::vector<ItemPtr> items = MakeItems(17);
    const struct {
        int width, height, pairs, leastRating, mostRating;
    } cases[] = {{5, 5, 3, 0, 1000}, {5, 5, 4, 2, 2}, {6, 8, 6, 1, 1000}, {9, 9, 10, 4, 6}, {3, 9, 3, 0, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", " + std::to_string(c.pairs) + " pairs");
        LevelRecipe recipe;
        recipe.width = c.width;
        recipe.height = c.height;
        PuzzleGate::Rules rules;
        rules.pairs = c.pairs;
        rules.leastRating = c.leastRating;
        rules.mostRating = c.mostRating;
        rules.maxTries = 5000;
        const PuzzleGate::Passed passed = PuzzleGate::Weave(recipe, 11, items, rules);
        ASSERT_TRUE(passed.level);
        const GameLevel& level = *passed.level;
        EXPECT_EQ(level.xCount(), c.width);
        EXPECT_EQ(level.targetPointCount(), c.pairs);
        const SolutionCounter::Solved solved = Solve(level);
        EXPECT_EQ(solved.solutions, 1u);
        EXPECT_EQ(solved.lines, StoredLines(level)) << "the stored lines are the one solution";
        EXPECT_EQ(LevelQuality::Faults(level), std::vector<std::string>{});
        const DeductionSolver::Rating rating = DeductionSolver(LinkPuzzle::FromLevel(level)).Rate();
        EXPECT_EQ(rating.score(), passed.rating.score());
        EXPECT_GE(rating.score(), c.leastRating);
        EXPECT_LE(rating.score(), c.mostRating);
        std::set<ItemPtr> used;
        for (const TargetPointPtr& pair : level.targetPoints) {
            EXPECT_TRUE(used.insert(pair->item).second);
            EXPECT_EQ(level.GetLattice(*pair->lattice01Coord)->item(), pair->item);
            EXPECT_EQ(level.GetLattice(*pair->lattice02Coord)->item(), pair->item);
        }
        EXPECT_EQ(Describe(*PuzzleGate::Weave(recipe, 11, items, rules).level), Describe(level)) << "one seed, one level";
        EXPECT_NE(Describe(*PuzzleGate::Weave(recipe, 12, items, rules).level), Describe(level));
    }
}

TEST(PuzzleGate, WeavingGivesUpWhereNoLevelCanBe)
{
    const std::vector<ItemPtr> items = MakeItems(17);
    LevelRecipe recipe;
    PuzzleGate::Rules rules;
    rules.maxTries = 20;
    // 7 lines of at least 4 cells do not fit on 25 cells.
    rules.pairs = 7;
    PuzzleGate::Passed passed = PuzzleGate::Weave(recipe, 1, items, rules);
    EXPECT_FALSE(passed.level);
    EXPECT_EQ(passed.tries, 20);
    EXPECT_EQ(passed.covered, 0);
    // Unique levels come, but never one that needs a thousand deeper steps.
    rules.pairs = 4;
    rules.leastRating = 999;
    rules.mostRating = 999;
    passed = PuzzleGate::Weave(recipe, 1, items, rules);
    EXPECT_FALSE(passed.level);
    EXPECT_GT(passed.unique, 0);
    // More pairs than the item catalogue has items.
    rules = {};
    rules.pairs = 4;
    EXPECT_FALSE(PuzzleGate::Weave(recipe, 1, MakeItems(3), rules).level);
}

// Every shipped level is unique with its stored lines as the solution, meets every quality
// rule, has the size, pairs and rating its pack recipe plans, and the catalogue as a whole
// meets its own rules: difficulty that climbs, few levels decided before the first move.
TEST(ShippedPack, EveryLevelIsAUniquePuzzleThatMeetsEveryRule)
{
    const ItemCatalogue items = ItemCatalogue::Load(std::string(CRYSTAL_ASSET_DIR) + "/items.json");
    const LevelPack pack = LevelPack::Load(std::string(CRYSTAL_ASSET_DIR) + "/levels/pack.json", items.itemCount());
    const auto catalogue = LevelCatalogueFile::Load(std::string(CRYSTAL_ASSET_DIR) + "/levels/catalogue.json", items);
    ASSERT_EQ(catalogue->groupCount(), 9);
    ASSERT_EQ(catalogue->groupCount(), static_cast<int>(pack.groups.size()));
    EXPECT_GE(catalogue->levelCount(), 225);
    const std::vector<LevelPack::Entry> planned = pack.Levels();
    ASSERT_EQ(catalogue->levelCount(), static_cast<int>(planned.size()));
    const CatalogueReview review = CatalogueReview::Of(*catalogue);
    EXPECT_EQ(review.faults, std::vector<std::string>{});
    EXPECT_EQ(review.climbFaults, std::vector<std::string>{});
    EXPECT_GE(review.rankCorrelation, CatalogueReview::kLeastRankCorrelation);
    // Longer lines than the weaver's shortest, and none solved at a glance along an edge.
    int pairs = 0;
    int fourCellLines = 0;
    for (int id = 0; id < catalogue->levelCount(); ++id) {
        const GameLevel& level = *catalogue->GetLevelByID(id);
        const LinkPuzzle puzzle = LinkPuzzle::FromLevel(level);
        const LevelQuality::Lines lines = LevelQuality::StoredLines(level, puzzle);
        pairs += static_cast<int>(lines.size());
        for (const std::vector<int>& line : lines)
            fourCellLines += line.size() == 4 ? 1 : 0;
        EXPECT_EQ(LevelVariety::EdgeLines(puzzle, lines), 0) << "level " << id + 1;
    }
    EXPECT_LE(fourCellLines, pairs * 12 / 100) << "four-cell lines at most 12 % of the pairs";
    for (int id = 0; id < catalogue->levelCount(); ++id) {
        const GameLevel& level = *catalogue->GetLevelByID(id);
        const LevelPack::Entry& entry = planned[static_cast<std::size_t>(id)];
        SCOPED_TRACE("level " + std::to_string(id + 1));
        EXPECT_EQ(catalogue->groups[static_cast<std::size_t>(entry.group)]->name, pack.groups[static_cast<std::size_t>(entry.group)].name);
        EXPECT_GE(level.xCount(), 5);
        EXPECT_LE(level.xCount(), 9);
        EXPECT_EQ(level.xCount(), entry.recipe.width);
        EXPECT_EQ(level.yCount(), entry.recipe.height);
        EXPECT_EQ(level.targetPointCount(), entry.recipe.itemCount);
        EXPECT_EQ(review.ratings[static_cast<std::size_t>(id)].score(), entry.rating);
        const SolutionCounter::Solved solved = Solve(level);
        ASSERT_EQ(solved.solutions, 1u);
        EXPECT_EQ(solved.lines, StoredLines(level));
        EXPECT_EQ(LevelQuality::Faults(level), std::vector<std::string>{});
    }
}

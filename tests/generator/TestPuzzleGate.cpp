// The puzzle gate, and the shipped pack that it made: one solution per level, the recipe's
// pairs, and difficulty that rises.
#include <gtest/gtest.h>

#include <map>

#include "generator/GeneratorTestKit.h"
#include "generator/LevelPack.h"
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
        rules.needsDeepStep = c.deep;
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

// Every shipped level has one solution, its stored lines are it, its group's recipes give its
// size and pairs, and each group is ordered from easy to hard.
TEST(ShippedPack, EveryLevelIsAUniquePuzzleInDifficultyOrder)
{
    const ItemCatalogue items = ItemCatalogue::Load(std::string(CRYSTAL_ASSET_DIR) + "/items.json");
    const LevelPack pack = LevelPack::Load(std::string(CRYSTAL_ASSET_DIR) + "/levels/pack.json", items.itemCount());
    const auto catalogue = LevelCatalogueFile::Load(std::string(CRYSTAL_ASSET_DIR) + "/levels/catalogue.json", items);
    ASSERT_EQ(catalogue->groupCount(), static_cast<int>(pack.groups.size()));
    EXPECT_GE(catalogue->levelCount(), 225);
    for (std::size_t g = 0; g < pack.groups.size(); ++g) {
        const GameLevelGroup& group = *catalogue->groups[g];
        SCOPED_TRACE(group.name);
        // Levels of each size and pair count, as the recipes ask and as the group holds.
        std::map<std::tuple<int, int, int>, int> asked, held;
        for (const LevelPack::LevelKind& kind : pack.groups[g].levels)
            asked[{kind.width, kind.height, kind.items}] += kind.count;
        int previous = -1;
        for (const auto& level : group.levels) {
            SCOPED_TRACE("level " + std::to_string(level->levelID() + 1));
            held[{level->xCount(), level->yCount(), level->targetPointCount()}] += 1;
            const SolutionCounter::Solved solved = Solve(*level);
            ASSERT_EQ(solved.solutions, 1u);
            EXPECT_EQ(solved.lines, StoredLines(*level));
            const DeductionSolver::Rating rating = DeductionSolver(LinkPuzzle::FromLevel(*level)).Rate();
            EXPECT_GE(rating.score(), previous);
            previous = rating.score();
            if (g > 0) {
                EXPECT_FALSE(rating.simpleOnly()) << "only the first group may be decided before the first move";
            }
        }
        EXPECT_EQ(held, asked);
    }
}

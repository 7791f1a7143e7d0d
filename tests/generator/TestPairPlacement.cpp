// The pair placer: placing, growing, the cover test, its bound and its reproducibility.
#include <gtest/gtest.h>

#include <cstdlib>

#include "generator/GeneratorTestKit.h"
#include "generator/PairPlacement.h"
#include "generator/PathSearch.h"
#include "model/TestBoards.h"

namespace {

// Runs the pair placer on boards built in memory: empty boards of a given size, with or without
// holes, for whole runs, and small drawn boards for the single steps. Whole runs are judged by the
// returned result and by the lines and tokens left on the level. A slower loop over the level's
// own operations serves as the reference: from an equal board and an equal seed it must end with
// the same level and the same random state. No test shares a level or a generator with another,
// since placing changes both.
std::shared_ptr<GameLevel> Board(int w, int h, const std::vector<LatticeCoord>& holes = {})
{
    auto level = std::make_shared<GameLevel>();
    level->SetXYCount(w, h);
    for (const LatticeCoord& c : holes)
        level->GetLattice(c)->isNull = true;
    return level;
}

// The placer's loop written with the level's own operations, step by step as the rules say.
AutoSetResult AutoSetOnTheLevel(GameLevel& level, const std::vector<ItemPtr>& items, int maxAttempts, engine::RandomSequence& random)
{
    AutoSetResult result;
    // Returns before the first clearing, so an empty list leaves earlier pairs standing and draws
    // nothing.
    if (items.empty())
        return result;
    while (result.attempts < maxAttempts) {
        // Counted before the attempt is made, so success at the first go reports 1, and a run that
        // fails throughout reports exactly maxAttempts.
        ++result.attempts;
        // Pairs left by a failed attempt would keep their cells occupied in the next one. A
        // successful attempt returns before any clearing, so its pairs stay on the level.
        level.ClearAllTargetPoint();
        SetNewTargetPointFromItems(level, items, random);
        if (LineFullAllLattice(level, random)) {
            result.covered = true;
            return result;
        }
    }
    // The last failed attempt still has its pairs on the level here. With maxAttempts 0 the loop
    // never runs, yet the level is cleared all the same.
    level.ClearAllTargetPoint();
    return result;
}

// A covered level: every pair's line runs between its tokens through neighbours, the lines
// cover every cell once, and exactly the line ends are token cells.
void ExpectCovered(const GameLevel& level)
{
    std::vector<int> cover(static_cast<std::size_t>(level.latticeCount()), 0);
    for (const TargetPointPtr& pair : level.targetPoints) {
        const auto& line = pair->lineLatticeCoords;
        // Must come before front() and back(), which are undefined on an empty line. The assertion
        // leaves only this helper; the calling test runs on.
        ASSERT_GE(line.size(), 2u);
        EXPECT_EQ(line.front(), *pair->lattice01Coord);
        EXPECT_EQ(line.back(), *pair->lattice02Coord);
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Cells are numbered row by row: on a board 5 wide, (2, 1) is 2 + 1 * 5 = 7.
            ++cover[static_cast<std::size_t>(line[i].x + line[i].y * level.xCount())];
            if (i > 0) {
                EXPECT_EQ(std::abs(line[i].x - line[i - 1].x) + std::abs(line[i].y - line[i - 1].y), 1);
            }
            const LatticePtr cell = level.GetLattice(line[i]);
            // Both the first and the last cell count as ends; a cell between them must have
            // neither the token flag nor an item.
            const bool end = i == 0 || i + 1 == line.size();
            EXPECT_EQ(cell->isItemPoint, end);
            EXPECT_EQ(cell->item(), end ? pair->item : nullptr);
        }
    }
    // A count of 0 is a cell no line reaches, 2 or more a cell used twice. A hole would count 0
    // and fail, so this helper suits only boards without holes.
    for (int c : cover)
        EXPECT_EQ(c, 1);
}

} // namespace

TEST(PairPlacement, AnEmptyItemListChangesNothing)
{
    // Rows are drawn from the top down, so the last string is y = 0 and the two tokens here are
    // (0, 1) and (2, 0).
    TestLevel made = MakeLevel({"A..", "..A"});
    SetLine(made.pair('A'), {{0, 1}, {0, 0}, {1, 0}, {2, 0}});
    const std::string before = Describe(*made.level);
    engine::RandomSequence random;
    const AutoSetResult result = AutoSetTargetPoint(*made.level, {}, 100, random);
    EXPECT_FALSE(result.covered);
    EXPECT_EQ(result.attempts, 0);
    // The description taken before the call shows that the earlier pair and its line survive: the
    // clearing that opens an attempt must not happen here.
    EXPECT_EQ(Describe(*made.level), before);
}

TEST(PairPlacement, SmallBoardsAlwaysEndWithOneLineThroughEveryCell)
{
    struct Case {
        int w, h;
    };
    // A single pair has to fill the whole board, so its line has w * h cells: 3, 3 and 4.
    for (const Case c : {Case{3, 1}, Case{1, 3}, Case{2, 2}}) {
        for (std::uint64_t seed = 0; seed < 30; ++seed) {
            SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " seed " + std::to_string(seed));
            const auto level = Board(c.w, c.h);
            engine::RandomSequence random(seed);
            const AutoSetResult result = AutoSetTargetPoint(*level, MakeItems(1), 50, random);
            ASSERT_TRUE(result.covered);
            ASSERT_EQ(level->targetPointCount(), 1);
            const TargetPointInfo& pair = *level->targetPoints[0];
            EXPECT_EQ(pair.lineLatticeCoords.size(), static_cast<std::size_t>(c.w * c.h));
            ExpectCovered(*level);
            const LatticePtr a = level->GetLattice(*pair.lattice01Coord);
            const LatticePtr b = level->GetLattice(*pair.lattice02Coord);
            if (c.w * c.h == 3) {
                // The tokens sit on the two outer cells.
                EXPECT_EQ(std::abs(a->x() - b->x()) + std::abs(a->y() - b->y()), 2);
            } else {
                // On 2 x 2 a line through all four cells goes round the square, for example (0,0),
                // (1,0), (1,1), (0,1), so its ends are always neighbours.
                EXPECT_TRUE(Lattice::IsSideLattice(a, b));
            }
        }
    }
}

TEST(PairPlacement, AnUncoverableBoardEndsAtTheBoundCleared)
{
    struct Case {
        const char* what;
        std::shared_ptr<GameLevel> level;
        std::vector<ItemPtr> items;
    };
    // Three ways to fail: a hole is never covered, one cell cannot hold two tokens, and a list of
    // null items places no pair. That last list is not empty, so it does not take the early return
    // and uses up its attempts.
    const Case cases[] = {
        {"a hole", Board(4, 4, {{1, 2}}), MakeItems(3)},
        {"a single cell", Board(1, 1), MakeItems(1)},
        {"items that are all none", Board(3, 1), {nullptr, nullptr}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RandomSequence random(3);
        SetNewTargetPointFromItems(*c.level, MakeItems(1), random); // something to clear away
        const AutoSetResult result = AutoSetTargetPoint(*c.level, c.items, 40, random);
        EXPECT_FALSE(result.covered);
        // The placer does not notice that the board is hopeless; it stops only at the bound.
        EXPECT_EQ(result.attempts, 40);
        EXPECT_EQ(c.level->targetPointCount(), 0);
        for (const LatticePtr& cell : c.level->latticeMatrix().getAllLattice()) {
            EXPECT_FALSE(cell->isItemPoint);
            EXPECT_EQ(cell->item(), nullptr);
        }
    }
}

TEST(PairPlacement, CoveredLevelsOfManySizesAreSound)
{
    struct Case {
        int w, h, items;
    };
    for (const Case c : {Case{5, 5, 4}, Case{6, 8, 7}, Case{9, 9, 9}}) {
        for (std::uint64_t seed = 0; seed < 5; ++seed) {
            SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " seed " + std::to_string(seed));
            const auto level = Board(c.w, c.h);
            engine::RandomSequence random(seed);
            const AutoSetResult result = AutoSetTargetPoint(*level, MakeItems(c.items), 10000, random);
            ASSERT_TRUE(result.covered);
            EXPECT_GE(result.attempts, 1);
            // Only an upper limit: an item gets no pair once fewer than two free cells are left,
            // so a covered level may have fewer pairs than items.
            EXPECT_LE(level->targetPointCount(), c.items);
            ExpectCovered(*level);
            EXPECT_TRUE(CheckAllNote(*level));
        }
    }
}

TEST(PairPlacement, OneSeedGivesOneLevel)
{
    const std::vector<ItemPtr> items = MakeItems(6);
    std::string first;
    // Both runs use the same items but a new board and a newly seeded generator, so nothing except
    // the seed can carry over from the first run to the second.
    for (int run = 0; run < 2; ++run) {
        const auto level = Board(7, 7);
        engine::RandomSequence random(20261229);
        ASSERT_TRUE(AutoSetTargetPoint(*level, items, 10000, random).covered);
        if (run == 0)
            first = Describe(*level);
        else
            EXPECT_EQ(Describe(*level), first);
    }
}

// The placer runs its attempts on a compact copy of the board; it must decide and draw exactly
// as the level's own operations do, attempt for attempt.
TEST(PairPlacement, TheFastPlacerMatchesTheLevelsOwnOperationsDrawForDraw)
{
    struct Case {
        int w, h, items, maxAttempts;
        std::vector<LatticeCoord> holes;
    };
    // The boards with holes cannot be covered, so they compare the exit at the bound. In the last
    // one 6 * 4 - 2 = 22 cells are free while 12 pairs would need 24 token cells, so some items
    // find no place in either placer.
    const Case cases[] = {
        {3, 1, 1, 20, {}}, {2, 2, 1, 20, {}}, {4, 4, 2, 200, {}}, {5, 5, 4, 500, {}}, {6, 5, 5, 500, {}},
        {7, 7, 3, 30, {}}, {8, 8, 8, 500, {}}, {5, 5, 4, 6, {{2, 2}}}, {6, 4, 12, 4, {{0, 0}, {5, 3}}},
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed = 0; seed < 6; ++seed) {
            SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " with " + std::to_string(c.items) +
                         " items, seed " + std::to_string(seed));
            std::vector<ItemPtr> items = MakeItems(c.items);
            // A null item in the middle of the list checks that both placers pass over it in the
            // same way, draws included.
            if (c.items > 2)
                items.insert(items.begin() + 1, nullptr);
            const auto fast = Board(c.w, c.h, c.holes);
            const auto slow = Board(c.w, c.h, c.holes);
            engine::RandomSequence fastDraws(seed);
            const AutoSetResult fastResult = AutoSetTargetPoint(*fast, items, c.maxAttempts, fastDraws);
            // Seeded afresh rather than continued from the fast run, so both placers see the same
            // numbers from the first draw on.
            engine::RandomSequence slowDraws(seed);
            const AutoSetResult slowResult = AutoSetOnTheLevel(*slow, items, c.maxAttempts, slowDraws);
            EXPECT_EQ(fastResult.covered, slowResult.covered);
            EXPECT_EQ(fastResult.attempts, slowResult.attempts);
            EXPECT_EQ(Describe(*fast), Describe(*slow));
            // Equal levels alone are not enough: one extra draw after the last decision would
            // leave the level as it is, yet change whatever the caller draws next.
            EXPECT_TRUE(fastDraws == slowDraws) << "the draws differ";
        }
    }
}

TEST(PairPlacement, FreeCellsAreScannedColumnByColumn)
{
    // Of the six cells two are tokens and one is a hole, which leaves three free.
    TestLevel made = MakeLevel({
        "A.#",
        "..A",
    });
    const std::vector<LatticePtr> free = GetCanSetItemPointLattcies(*made.level);
    ASSERT_EQ(free.size(), 3u);
    EXPECT_EQ(free[0], made.level->GetLattice(0, 0));
    EXPECT_EQ(free[1], made.level->GetLattice(1, 0));
    EXPECT_EQ(free[2], made.level->GetLattice(1, 1));
    // The line now runs through (1, 1) and (1, 0). They are not tokens, but being on a line is
    // enough to make them no longer free.
    SetLine(made.pair('A'), {{0, 1}, {1, 1}, {1, 0}, {2, 0}});
    EXPECT_EQ(GetCanSetItemPointLattcies(*made.level), std::vector<LatticePtr>{made.level->GetLattice(0, 0)});
}

TEST(PairPlacement, SetNewTargetPointFromItemsPlacesOnePairPerItem)
{
    const auto level = Board(6, 6);
    const std::vector<ItemPtr> items = MakeItems(3);
    engine::RandomSequence random(4);
    // Five entries with one null give four pairs, in the order of the list.
    SetNewTargetPointFromItems(*level, {items[0], nullptr, items[1], items[2], items[2]}, random);
    ASSERT_EQ(level->targetPointCount(), 4) << "none is skipped; an item given twice gets two pairs";
    const ItemPtr expected[] = {items[0], items[1], items[2], items[2]};
    for (int k = 0; k < 4; ++k) {
        const TargetPointInfo& pair = *level->targetPoints[static_cast<std::size_t>(k)];
        EXPECT_EQ(pair.item, expected[k]);
        EXPECT_EQ(pair.lineLatticeCoords.front(), *pair.lattice01Coord);
        EXPECT_EQ(pair.lineLatticeCoords.back(), *pair.lattice02Coord);
        EXPECT_EQ(level->GetLattice(*pair.lattice01Coord)->item(), pair.item);
        EXPECT_TRUE(level->GetLattice(*pair.lattice02Coord)->isItemPoint);
    }

    const auto tiny = Board(1, 1);
    SetNewTargetPointFromItems(*tiny, items, random);
    EXPECT_EQ(tiny->targetPointCount(), 0) << "fewer than two free cells";
}

TEST(PairPlacement, FullSideLatticeMovesTheFirstTokenToTheNewFrontCell)
{
    engine::RandomSequence random;
    // A's line runs (1,0) → (2,0); only (0,0) is free next to the first token, nothing next to the second.
    TestLevel made = MakeLevel({
        "BB#",
        ".AA",
    });
    GameLevel& level = *made.level;
    SetLine(made.pair('A'), {{1, 0}, {2, 0}});
    SetLine(made.pair('B'), {{0, 1}, {1, 1}});
    TargetPointInfo& a = *made.pair('A');
    // The new cell goes in at the front of the line, so the line still begins at the first token.
    // With one free neighbour in all, the outcome does not depend on the draw.
    EXPECT_TRUE(FullSideLattice(level, a, random));
    EXPECT_EQ(*a.lattice01Coord, LatticeCoord(0, 0));
    EXPECT_EQ(*a.lattice02Coord, LatticeCoord(2, 0));
    EXPECT_EQ(a.lineLatticeCoords, (std::vector<LatticeCoord>{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_TRUE(level.GetLattice(0, 0)->isItemPoint);
    EXPECT_EQ(level.GetLattice(0, 0)->item(), made.item('A'));
    // The old end becomes an inner cell of the line and gives up its token flag and item.
    EXPECT_FALSE(level.GetLattice(1, 0)->isItemPoint);
    EXPECT_EQ(level.GetLattice(1, 0)->item(), nullptr);

    // Now neither end has a free neighbour: nothing changes.
    const std::string stuck = Describe(level);
    // A's ends (0, 0) and (2, 0) now meet only A's own line, B and the hole. B is stuck as well,
    // since A has just taken the cell below (0, 1).
    EXPECT_FALSE(FullSideLattice(level, a, random));
    EXPECT_FALSE(FullSideLattice(level, *made.pair('B'), random));
    EXPECT_EQ(Describe(level), stuck);
}

TEST(PairPlacement, FullSideLatticeGrowsTheSecondEndAtTheBack)
{
    engine::RandomSequence random;
    // The first token (0,0) is shut in; the second (1,0) can step onto (2,0) only.
    TestLevel made = MakeLevel({
        "BB#",
        "AA.",
    });
    GameLevel& level = *made.level;
    SetLine(made.pair('A'), {{0, 0}, {1, 0}});
    SetLine(made.pair('B'), {{0, 1}, {1, 1}});
    TargetPointInfo& a = *made.pair('A');
    EXPECT_TRUE(FullSideLattice(level, a, random));
    // The line keeps its direction: growth at the second token is appended, and the first token
    // stays at the front.
    EXPECT_EQ(a.lineLatticeCoords, (std::vector<LatticeCoord>{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(*a.lattice01Coord, LatticeCoord(0, 0));
    EXPECT_EQ(*a.lattice02Coord, LatticeCoord(2, 0));
    EXPECT_TRUE(level.GetLattice(0, 0)->isItemPoint);
    EXPECT_FALSE(level.GetLattice(1, 0)->isItemPoint);
    EXPECT_EQ(level.GetLattice(2, 0)->item(), made.item('A'));
}

// A level: lookups, pairs, crystal count, and the authoring edits of pairs and board size.
#include <gtest/gtest.h>

#include "model/GameLevel.h"
#include "model/TestBoards.h"

// Exercises GameLevel as the owner of a board and its list of pairs. Most tests draw a small board
// with MakeLevel, change it through the level, and then look at the cells and at the pair list
// separately, because an edit may touch one and leave the other. Cells and pairs are shared
// pointers, so many comparisons ask for the very same object, not an equal one.
TEST(GameLevel, ANewLevelIsEmpty)
{
    const GameLevel level;
    EXPECT_EQ(level.xCount(), 0);
    EXPECT_EQ(level.yCount(), 0);
    EXPECT_EQ(level.targetPointCount(), 0);
    EXPECT_EQ(level.levelType, GameLevel::LevelType::GetAllCrystal);
    EXPECT_FALSE(level.isUnlock());
    EXPECT_EQ(level.starCount(), 0);
}

TEST(GameLevel, SetXYCountMakesABoardNumberedRowByRow)
{
    GameLevel level;
    level.SetXYCount(5, 6);
    ASSERT_EQ(level.xCount(), 5);
    ASSERT_EQ(level.yCount(), 6);
    ASSERT_EQ(level.latticeCount(), 30);
    for (int i = 0; i < 30; ++i) {
        const LatticePtr& cell = level.latticeMatrix().getAllLattice()[static_cast<std::size_t>(i)];
        // Cell 7 of a board 5 wide is at x = 7 % 5 = 2, y = 7 / 5 = 1.
        EXPECT_EQ(cell->x(), i % 5);
        EXPECT_EQ(cell->y(), i / 5);
    }
    GameLevel none;
    // A negative count makes an empty board instead of failing.
    none.SetXYCount(-1, 1);
    EXPECT_EQ(none.latticeCount(), 0);
}

TEST(GameLevel, Lookups)
{
    const TestLevel made = MakeLevel({
        "A.#",
        "..B",
        "A.B",
    });
    const GameLevel& level = *made.level;
    // Nine cells less one hole and four tokens leave 4.
    EXPECT_EQ(level.crystalCount(), 4);
    EXPECT_EQ(level.GetLattice(LatticeCoord(2, 1)), level.GetLattice(2, 1));
    // Up is y + 1.
    EXPECT_EQ(level.GetLattice(2, 1, LatticeMatrixDirection::Up), level.GetLattice(2, 2));
    EXPECT_EQ(level.GetLattice(3, 0), nullptr);
    EXPECT_EQ(level.GetTargetPoint(0), made.pair('A'));
    EXPECT_EQ(level.GetTargetPoint(1), made.pair('B'));
    // An index past either end gives null, and so does an item that no pair holds.
    EXPECT_EQ(level.GetTargetPoint(2), nullptr);
    EXPECT_EQ(level.GetTargetPoint(-1), nullptr);
    EXPECT_EQ(level.GetTargetPoint(std::make_shared<Item>()), nullptr);
}

TEST(GameLevel, CrystalCountLeavesOutHolesAndTokens)
{
    const TestLevel made = MakeLevel({
        "A..",
        ".#.",
        "..A",
    });
    // 9 cells - 1 hole - 2 tokens = 6.
    EXPECT_EQ(made.level->crystalCount(), 6);
}

// Both pairs carry the same item, so the lookup has to choose; the one added first wins, and the
// later one can be reached only through the list.
TEST(GameLevel, GetTargetPointByItemGivesTheEarlierPair)
{
    GameLevel level;
    const auto ruby = std::make_shared<Item>();
    const TargetPointPtr first = level.AddTargetPoint();
    const TargetPointPtr second = level.AddTargetPoint();
    first->item = ruby;
    second->item = ruby;
    EXPECT_EQ(level.GetTargetPoint(ruby), first);
    EXPECT_EQ(level.targetPoints.back(), second);
}

TEST(GameLevel, RemoveTargetPointTakesOnlyTheTokensOff)
{
    TestLevel made = MakeLevel({
        "A.B",
        "...",
        "A.B",
    });
    GameLevel& level = *made.level;
    const TargetPointPtr a = made.pair('A');
    // The line flag and the path are set by hand, to show further down that removing the pair
    // leaves both as they are.
    level.GetLattice(0, 0)->isLinePoint = true;
    a->lineLatticeCoords = {{0, 0}, {0, 1}, {0, 2}};

    // An info object that is not in the level's list removes nothing.
    level.RemoveTargetPoint(std::make_shared<TargetPointInfo>());
    EXPECT_EQ(level.targetPointCount(), 2);

    level.RemoveTargetPoint(a);
    EXPECT_EQ(level.targetPointCount(), 1);
    // The list closes up: B moves from index 1 to 0, so indexes held from before a removal no
    // longer fit.
    EXPECT_EQ(level.GetTargetPoint(0), made.pair('B'));
    for (const LatticeCoord c : {LatticeCoord(0, 0), LatticeCoord(0, 2)}) {
        EXPECT_FALSE(level.GetLattice(c)->isItemPoint);
        EXPECT_EQ(level.GetLattice(c)->item(), nullptr);
    }
    // Whoever removes a pair that has a line must clear the line flags and the path separately.
    EXPECT_TRUE(level.GetLattice(0, 0)->isLinePoint);
    EXPECT_EQ(a->lineLatticeCoords.size(), 3u);
    EXPECT_TRUE(level.GetLattice(2, 0)->isItemPoint);

    // A pair whose tokens were never placed is dropped all the same.
    level.AddTargetPoint();
    level.RemoveTargetPoint(level.GetTargetPoint(1));
    EXPECT_EQ(level.targetPointCount(), 1);
}

// Unlike removing a single pair, this also takes the line flags off, even on a cell that belongs
// to no pair's path.
TEST(GameLevel, ClearAllTargetPointEmptiesTheBoardButKeepsHoles)
{
    TestLevel made = MakeLevel({
        "A#B",
        "...",
        "A.B",
    });
    GameLevel& level = *made.level;
    level.GetLattice(1, 1)->isLinePoint = true;
    level.ClearAllTargetPoint();
    EXPECT_EQ(level.targetPointCount(), 0);
    for (const LatticePtr& cell : level.latticeMatrix().getAllLattice()) {
        EXPECT_FALSE(cell->isItemPoint);
        EXPECT_FALSE(cell->isLinePoint);
    }
    EXPECT_TRUE(level.GetLattice(1, 2)->isNull);
    // The four former token cells count as crystal again, so only the hole is missing from nine.
    EXPECT_EQ(level.crystalCount(), 8);
}

TEST(GameLevel, ShrinkingIsRefusedOnSmallBoardsAndUnderTokens)
{
    GameLevel four;
    four.SetXYCount(4, 4);
    // At 4 x 4 neither side gives way, although the board is empty.
    four.RemoveXLattices();
    four.RemoveYLattices();
    EXPECT_EQ(four.xCount(), 4);
    EXPECT_EQ(four.yCount(), 4);

    GameLevel level;
    level.SetXYCount(6, 6);
    const auto ruby = std::make_shared<Item>();
    // The token stands in the last column, x = 5, and so blocks the column. The last row, y = 5,
    // is free and can go.
    level.GetLattice(5, 2)->SetItemPoint(ruby);
    level.RemoveXLattices();
    EXPECT_EQ(level.xCount(), 6);
    level.RemoveYLattices();
    EXPECT_EQ(level.yCount(), 5);

    level.GetLattice(5, 2)->ClearItemPoint();
    // Now the token is in the last row, y = 4, of the 6 x 5 board: the row is refused and the
    // column goes.
    level.GetLattice(3, 4)->SetItemPoint(ruby);
    level.RemoveYLattices();
    EXPECT_EQ(level.yCount(), 5);
    level.RemoveXLattices();
    EXPECT_EQ(level.xCount(), 5);
    EXPECT_EQ(level.latticeCount(), 25);
    EXPECT_TRUE(level.GetLattice(3, 4)->isItemPoint);
}

TEST(GameLevel, IdentifierSettersMarkTheLevelEditedOnChange)
{
    GameLevel level;
    // The identifiers start at 0, so these calls change nothing and the level stays unedited. They
    // have to come before the real change, which sets the flag they check.
    level.set_levelID(0);
    level.set_myGroupID(0);
    level.set_levelInGroupID(0);
    EXPECT_FALSE(level.isEditor);
    level.set_levelInGroupID(3);
    EXPECT_TRUE(level.isEditor);
    EXPECT_EQ(level.levelInGroupID(), 3);
}

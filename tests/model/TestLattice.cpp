// Cells and coordinates: copies, token flags, and comparison by value.
#include <gtest/gtest.h>

#include "model/Lattice.h"
#include "model/LatticeCoord.h"

// Checks a single cell and the coordinate type, without a board. The cell tests set the flags and
// then see which ones each operation leaves alone, since clearing a token, resetting and copying
// differ in exactly that.
TEST(Lattice, ANewCellIsAnEmptyCrystalCellAtTheOrigin)
{
    const Lattice cell;
    EXPECT_FALSE(cell.isNull);
    EXPECT_FALSE(cell.isItemPoint);
    EXPECT_FALSE(cell.isLinePoint);
    EXPECT_EQ(cell.item(), nullptr);
    EXPECT_EQ(cell.x(), 0);
    EXPECT_EQ(cell.y(), 0);
}

TEST(Lattice, GetNewLatticeCopiesFlagsAndSharesTheItem)
{
    Lattice cell;
    const auto ruby = std::make_shared<Item>();
    cell.SetItemPoint(ruby);
    cell.isLinePoint = true;
    cell.SetXY(3, 4);
    const LatticePtr copy = cell.GetNewLattice();
    // The copy is a new cell, while the item in it is the same shared object.
    EXPECT_NE(copy.get(), &cell);
    EXPECT_TRUE(copy->isItemPoint);
    EXPECT_TRUE(copy->isLinePoint);
    EXPECT_EQ(copy->item(), ruby);
    EXPECT_EQ(copy->x(), 3);
    EXPECT_EQ(copy->y(), 4);
}

TEST(Lattice, TokenAndResetOperations)
{
    Lattice cell;
    const auto ruby = std::make_shared<Item>();
    cell.SetItemPoint(ruby);
    cell.isLinePoint = true;
    cell.isNull = true;
    // Only the token goes; the line flag stays.
    cell.ClearItemPoint();
    EXPECT_FALSE(cell.isItemPoint);
    EXPECT_EQ(cell.item(), nullptr);
    EXPECT_TRUE(cell.isLinePoint);

    cell.SetItemPoint(ruby);
    cell.SetXY(2, 1);
    // Reset takes off token and line but keeps the hole flag and the coordinates, so the cell
    // still fits its place on the board.
    cell.Reset();
    EXPECT_FALSE(cell.isItemPoint);
    EXPECT_FALSE(cell.isLinePoint);
    EXPECT_EQ(cell.item(), nullptr);
    EXPECT_TRUE(cell.isNull);
    EXPECT_EQ(cell.x(), 2);

    Lattice other;
    other.SetItemPoint(ruby);
    // Copy brings over the hole flag but not the missing token: other keeps its own, although cell
    // has none.
    other.Copy(cell);
    EXPECT_TRUE(other.isNull);
    EXPECT_TRUE(other.isItemPoint);
}

TEST(LatticeCoord, EqualComparesValues)
{
    const LatticeCoord a(2, 3);
    const LatticeCoord same(2, 3);
    EXPECT_TRUE(a.Equal(same));
    EXPECT_TRUE(a.Equal(&same));
    EXPECT_FALSE(a.Equal(LatticeCoord(3, 2)));
    EXPECT_FALSE(a.Equal(LatticeCoord(2, 4)));
    // A null pointer or an empty optional equals no coordinate, so callers need not test for one
    // first.
    EXPECT_FALSE(a.Equal(nullptr));
    EXPECT_FALSE(a.Equal(std::optional<LatticeCoord>()));
    EXPECT_TRUE(a.Equal(std::optional<LatticeCoord>(same)));
}

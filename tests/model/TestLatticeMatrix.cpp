// The board: lookups, directions, random neighbour lists, resizing, copies and extents.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "engine/core/Random.h"
#include "model/LatticeMatrix.h"
#include "model/TestBoards.h"

namespace {

// Tests the grid that stores its cells in one row-by-row list, where a cell's index is x + y *
// width. Because the width is part of that sum, a change of columns moves cells within the list,
// and the tests check after each resize that position, coordinates and cell object still agree.
// Board makes a plain grid, ExpectNumbered checks the numbering, and Places reduces a randomly
// ordered list of cells to comparable coordinates. The remaining tests cover neighbours, copies,
// the full check and extents.
LatticeMatrix Board(int w, int h)
{
    LatticeMatrix board;
    board.CreateLattices(w, h);
    return board;
}

// Every cell sits at its own index with its own coordinates.
void ExpectNumbered(const LatticeMatrix& board)
{
    ASSERT_EQ(board.latticeCount(), board.xCount() * board.yCount());
    for (int y = 0; y < board.yCount(); ++y) {
        for (int x = 0; x < board.xCount(); ++x) {
            // Reads the list directly instead of through GetLattice, so a wrong index sum cannot
            // hide behind a lookup that uses the same sum.
            const LatticePtr cell = board.getAllLattice()[static_cast<std::size_t>(x + y * board.xCount())];
            // A failed assertion leaves only this helper; the test that called it goes on.
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->x(), x);
            EXPECT_EQ(cell->y(), y);
        }
    }
}

// A set drops the order, which is random, but would also swallow a cell listed twice; where that
// matters the tests check the list's size.
std::set<std::pair<int, int>> Places(const std::vector<LatticePtr>& cells)
{
    std::set<std::pair<int, int>> places;
    for (const LatticePtr& c : cells)
        places.emplace(c->x(), c->y());
    return places;
}

} // namespace

TEST(LatticeMatrix, LookupsGiveNoneOffTheBoard)
{
    const LatticeMatrix board = Board(4, 3);
    EXPECT_EQ(board.GetLattice(-1, 0), nullptr);
    EXPECT_EQ(board.GetLattice(0, -1), nullptr);
    // Each coordinate needs its own bound: on a board 4 wide, (4, 0) would give index 4, which is
    // the cell (0, 1).
    EXPECT_EQ(board.GetLattice(4, 0), nullptr);
    EXPECT_EQ(board.GetLattice(0, 3), nullptr);
    // 2 + 1 * 4 = 6.
    EXPECT_EQ(board.GetLattice(2, 1), board.getAllLattice()[6]);
    EXPECT_EQ(LatticeMatrix::GetInexInList(2, 1, 4), 6);
    ExpectNumbered(board);

    const LatticeMatrix empty;
    EXPECT_EQ(empty.latticeCount(), 0);
    EXPECT_EQ(empty.GetLattice(0, 0), nullptr);
}

TEST(LatticeMatrix, HolesAreReturnedLikeAnyCell)
{
    const LatticeMatrix board = Board(2, 2);
    board.GetLattice(1, 1)->isNull = true;
    ASSERT_NE(board.GetLattice(1, 1), nullptr);
    EXPECT_TRUE(Lattice::IsNull(board.GetLattice(1, 1)));
    // A place off the board counts as a hole, so one call covers both cases for the caller.
    EXPECT_TRUE(Lattice::IsNull(board.GetLattice(5, 5)));
    EXPECT_FALSE(Lattice::IsNull(board.GetLattice(0, 0)));
}

TEST(LatticeMatrix, DirectionLookups)
{
    const LatticeMatrix board = Board(3, 3);
    // The places reached from the centre (1, 1); up adds to y and right adds to x.
    const std::tuple<LatticeMatrixDirection, int, int> table[] = {
        {LatticeMatrixDirection::Up, 1, 2},       {LatticeMatrixDirection::Down, 1, 0},
        {LatticeMatrixDirection::Left, 0, 1},     {LatticeMatrixDirection::Right, 2, 1},
        {LatticeMatrixDirection::UpLeft, 0, 2},   {LatticeMatrixDirection::UpRight, 2, 2},
        {LatticeMatrixDirection::DownLeft, 0, 0}, {LatticeMatrixDirection::DownRight, 2, 0},
    };
    for (const auto& [direction, x, y] : table) {
        SCOPED_TRACE(static_cast<int>(direction));
        EXPECT_EQ(board.GetLattice(1, 1, direction), board.GetLattice(x, y));
        // The overload that starts from a cell must agree with the one that starts from
        // coordinates.
        EXPECT_EQ(board.GetLattice(board.GetLattice(1, 1), direction), board.GetLattice(x, y));
    }
    EXPECT_EQ(board.GetLattice(1, 2, LatticeMatrixDirection::Up), nullptr);
    EXPECT_EQ(board.GetLattice(0, 0, LatticeMatrixDirection::DownLeft), nullptr);
    // A direction value outside the eight gives null, not the starting cell.
    EXPECT_EQ(board.GetLattice(1, 1, static_cast<LatticeMatrixDirection>(8)), nullptr);
    EXPECT_EQ(board.GetLattice(1, 1, static_cast<LatticeMatrixDirection>(-1)), nullptr);
    EXPECT_EQ(board.GetLattice(LatticePtr(), LatticeMatrixDirection::Up), nullptr);
}

TEST(LatticeMatrix, SideLatticesLeaveOutHolesAndTheCellItself)
{
    const LatticeMatrix board = Board(3, 3);
    engine::RandomSequence random;
    // By default only the orthogonal neighbours are listed, so a corner has two. Passing false
    // adds the diagonal ones.
    EXPECT_EQ(Places(board.GetSideLattice(0, 0, random)), (std::set<std::pair<int, int>>{{1, 0}, {0, 1}}));
    EXPECT_EQ(board.GetSideLattice(1, 1, random, false).size(), 8u);
    EXPECT_EQ(board.GetSideLattice(1, 1, random).size(), 4u);

    board.GetLattice(1, 0)->isNull = true;
    board.GetLattice(2, 2)->isNull = true;
    EXPECT_EQ(Places(board.GetSideLattice(0, 0, random)), (std::set<std::pair<int, int>>{{0, 1}}));
    // The centre has eight neighbours, and the two holes at (1, 0) and (2, 2) leave six.
    EXPECT_EQ(Places(board.GetSideLattice(1, 1, random, false)),
              (std::set<std::pair<int, int>>{{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}}));
}

TEST(LatticeMatrix, SideLatticesComeInEveryOrder)
{
    // The fixed seed makes the 400 draws the same on each run, so the test cannot fail by chance
    // now and then.
    engine::RandomSequence random(7);
    const LatticeMatrix board = Board(3, 3);
    std::set<std::vector<std::pair<int, int>>> orders;
    // With 24 equally likely orders each comes up about 17 times; the chance that a given one is
    // missing is near (23/24)^400, about 4 in 100 million.
    for (int i = 0; i < 400; ++i) {
        std::vector<std::pair<int, int>> order;
        for (const LatticePtr& c : board.GetSideLattice(1, 1, random))
            order.emplace_back(c->x(), c->y());
        ASSERT_EQ(order.size(), 4u);
        orders.insert(order);
    }
    // 4! orders; with 400 draws a missing one would mean a biased shuffle.
    EXPECT_EQ(orders.size(), 24u);
}

TEST(LatticeMatrix, SideLatticeIsOrthogonalAndNeverTheSameCell)
{
    const LatticeMatrix board = Board(3, 3);
    EXPECT_FALSE(Lattice::IsSideLattice(board.GetLattice(1, 1), board.GetLattice(1, 1)));
    EXPECT_FALSE(Lattice::IsSideLattice(board.GetLattice(1, 1), board.GetLattice(2, 2)));
    // Being in the same row is not enough; these two are two columns apart.
    EXPECT_FALSE(Lattice::IsSideLattice(board.GetLattice(0, 0), board.GetLattice(2, 0)));
    EXPECT_TRUE(Lattice::IsSideLattice(board.GetLattice(1, 1), board.GetLattice(1, 2)));
    EXPECT_TRUE(Lattice::IsSideLattice(board.GetLattice(1, 1), board.GetLattice(0, 1)));
    EXPECT_FALSE(Lattice::IsSideLattice(board.GetLattice(1, 1), LatticePtr()));
}

TEST(LatticeMatrix, AddingColumnsAndRowsKeepsTheCellObjects)
{
    LatticeMatrix grown;
    // An empty board grows to 1 x 1, since a column without a row would hold no cell.
    grown.AddXLattices();
    EXPECT_EQ(grown.xCount(), 1);
    EXPECT_EQ(grown.yCount(), 1);
    ExpectNumbered(grown);

    LatticeMatrix board = Board(3, 2);
    // Keeps the cell pointers in their old order, to compare objects after the list has been
    // rearranged.
    const std::vector<LatticePtr> before = board.getAllLattice();
    board.GetLattice(2, 1)->isNull = true;
    board.AddXLattices();
    ASSERT_EQ(board.xCount(), 4);
    ASSERT_EQ(board.yCount(), 2);
    ExpectNumbered(board);
    for (int y = 0; y < 2; ++y) {
        // The old index uses the old width: (0, 1) was at 3 and is at 4 once the board is 4 wide,
        // yet it must be the same object, because others may hold a pointer to it.
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(board.GetLattice(x, y), before[static_cast<std::size_t>(x + y * 3)]) << x << "," << y;
        // The cells of the added column must be new objects, not old ones used twice.
        EXPECT_EQ(std::count(before.begin(), before.end(), board.GetLattice(3, y)), 0);
    }
    EXPECT_TRUE(board.GetLattice(2, 1)->isNull);

    LatticeMatrix rows = Board(3, 2);
    const std::vector<LatticePtr> rowsBefore = rows.getAllLattice();
    rows.AddYLattices();
    ASSERT_EQ(rows.yCount(), 3);
    ExpectNumbered(rows);
    // A new row goes to the end of the list, so the old cells keep their indexes.
    for (std::size_t i = 0; i < rowsBefore.size(); ++i)
        EXPECT_EQ(rows.getAllLattice()[i], rowsBefore[i]);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(std::count(rowsBefore.begin(), rowsBefore.end(), rows.GetLattice(x, 2)), 0);
}

TEST(LatticeMatrix, RemovingColumnsAndRows)
{
    LatticeMatrix narrow = Board(1, 3);
    // The last remaining column is not removed.
    narrow.RemoveXLattices();
    EXPECT_EQ(narrow.xCount(), 1);
    EXPECT_EQ(narrow.latticeCount(), 3);

    LatticeMatrix board = Board(4, 2);
    // This cell moves from index 6 to 5 when the width drops from 4 to 3; the pointer shows that
    // it was moved and not made anew.
    const LatticePtr kept = board.GetLattice(2, 1);
    board.RemoveXLattices();
    ASSERT_EQ(board.xCount(), 3);
    ExpectNumbered(board);
    EXPECT_EQ(board.GetLattice(2, 1), kept);
    EXPECT_EQ(board.GetLattice(3, 0), nullptr);

    LatticeMatrix low = Board(3, 1);
    low.RemoveYLattices();
    EXPECT_EQ(low.yCount(), 1);

    LatticeMatrix tall = Board(3, 3);
    // Dropping the top row cuts the list's end, so the middle cell stays at index 4.
    const LatticePtr middle = tall.GetLattice(1, 1);
    tall.RemoveYLattices();
    ASSERT_EQ(tall.yCount(), 2);
    ExpectNumbered(tall);
    EXPECT_EQ(tall.GetLattice(1, 1), middle);
}

// Checks who owns what after a copy: each board has its own cells, both share the items, and the
// link to a view stays with the source.
TEST(LatticeMatrix, ACopySharesNoCellButSharesItems)
{
    LatticeMatrix source = Board(2, 2);
    const auto ruby = std::make_shared<Item>();
    source.GetLattice(0, 0)->SetItemPoint(ruby);
    source.GetLattice(1, 0)->isNull = true;
    source.GetLattice(0, 1)->isLinePoint = true;
    // A stand-in for a view object: the model only holds the handle.
    const auto owner = std::make_shared<int>(0);
    // This constructor shares the owner's count but hands out another pointer. The pointer is
    // never read through, and view has to stay alive until the checks below, because the cell does
    // not keep it alive.
    const std::shared_ptr<engine::GameObject> view(owner, reinterpret_cast<engine::GameObject*>(owner.get()));
    source.GetLattice(1, 1)->latticeObject = view;

    const LatticeMatrix copy = source.GetNewLatticeMatrix();
    ASSERT_EQ(copy.xCount(), 2);
    ASSERT_EQ(copy.yCount(), 2);
    ExpectNumbered(copy);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NE(copy.getAllLattice()[i], source.getAllLattice()[i]);
    EXPECT_EQ(copy.GetLattice(0, 0)->item(), ruby);
    EXPECT_TRUE(copy.GetLattice(0, 0)->isItemPoint);
    EXPECT_TRUE(copy.GetLattice(1, 0)->isNull);
    EXPECT_TRUE(copy.GetLattice(0, 1)->isLinePoint);
    EXPECT_FALSE(source.GetLattice(1, 1)->latticeObject.expired());
    // The copy starts without a view, so two boards never point at the same one.
    EXPECT_TRUE(copy.GetLattice(1, 1)->latticeObject.expired());

    // Changes the copy and looks at the source, which would show a cell still shared between them.
    copy.GetLattice(0, 0)->ClearItemPoint();
    copy.GetLattice(1, 1)->isNull = true;
    EXPECT_EQ(source.GetLattice(0, 0)->item(), ruby);
    EXPECT_FALSE(source.GetLattice(1, 1)->isNull);
}

TEST(LatticeMatrix, ResetKeepsHolesAndFullNeedsAFlagOnEveryCell)
{
    LatticeMatrix board = Board(2, 1);
    const auto ruby = std::make_shared<Item>();
    board.GetLattice(0, 0)->SetItemPoint(ruby);
    board.GetLattice(1, 0)->isLinePoint = true;
    // A token on one cell and a line on the other are both enough to count as filled.
    EXPECT_TRUE(board.AllLatticeIsFull());

    // A hole is not skipped: without a flag of its own it keeps the board from being full.
    board.GetLattice(1, 0)->isNull = true;
    board.GetLattice(1, 0)->isLinePoint = false;
    EXPECT_FALSE(board.AllLatticeIsFull());

    board.ResetAllLattice();
    EXPECT_TRUE(board.GetLattice(1, 0)->isNull);
    EXPECT_FALSE(board.GetLattice(0, 0)->isItemPoint);
    EXPECT_EQ(board.GetLattice(0, 0)->item(), nullptr);
}

TEST(LatticeMatrix, ExtentsOfRowsAndColumns)
{
    const TestLevel made = MakeLevel({
        "###",
        "#..",
        "...",
        "..#",
    });
    const LatticeMatrix& board = made.level->latticeMatrix();
    struct Row {
        int y, startPos, length;
    };
    // The length is the last open cell minus the first, one less than the cells it spans: row 0 is
    // open at x = 0 and 1, giving 1. Row 3 is all holes and gives start 0 and length -1, which
    // tells it from a single open cell with length 0.
    for (const Row& row : {Row{0, 0, 1}, Row{1, 0, 2}, Row{2, 1, 1}, Row{3, 0, -1}}) {
        const auto extent = board.GetMatrixWidth(row.y);
        EXPECT_EQ(extent.startPos, row.startPos) << "row " << row.y;
        EXPECT_EQ(extent.length, row.length) << "row " << row.y;
    }
    // Column 2 is open at y = 1 and 2.
    const auto column = board.GetMatrixHeight(2);
    EXPECT_EQ(column.startPos, 1);
    EXPECT_EQ(column.length, 1);
    // The constructor takes the length first and the start second.
    const LatticeMatrix::LatticeMatrixLength byOrder(5, 2);
    EXPECT_EQ(byOrder.length, 5);
    EXPECT_EQ(byOrder.startPos, 2);
}

TEST(LatticeMatrix, ListHelpersStayInsideTheList)
{
    std::vector<LatticePtr> list = LatticeMatrix::GetNewLattices(3, 2);
    ASSERT_EQ(list.size(), 6u);
    const auto cell = std::make_shared<Lattice>();
    // Writes to index 1 + 1 * 3 = 4.
    LatticeMatrix::SetLatticeInList(1, 1, 3, list, cell);
    EXPECT_EQ(list[4], cell);
    EXPECT_EQ(LatticeMatrix::GetLatticeFromList(1, 1, 3, list), cell);
    // (0, 2) would be index 6 in a list of six, so the cell is dropped and the list does not grow.
    LatticeMatrix::SetLatticeInList(0, 2, 3, list, std::make_shared<Lattice>());
    EXPECT_EQ(list.size(), 6u);
    EXPECT_EQ(LatticeMatrix::GetLatticeFromList(0, 2, 3, list), nullptr);
    EXPECT_EQ(LatticeMatrix::GetLatticeFromList(-1, 0, 3, list), nullptr);
}

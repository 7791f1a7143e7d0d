// A pair's line: cutting, appending, its texts and points, and the copy a play makes.
#include <gtest/gtest.h>

#include "model/TargetPointInfo.h"
#include "model/TestBoards.h"

namespace {

// Tests the path a pair keeps as an ordered list of coordinates from its first cell to its last.
// Adding a cell either extends the path or, when the cell is already on it, cuts the path back,
// and removing cuts as well, so a coordinate stands in it at most once. Path writes such lists
// briefly. The other tests cover the path's ends, its forms as text and as points, and the copy
// that starts with an empty path.
std::vector<LatticeCoord> Path(std::initializer_list<std::pair<int, int>> cells)
{
    std::vector<LatticeCoord> path;
    for (const auto& [x, y] : cells)
        path.emplace_back(x, y);
    return path;
}

} // namespace

TEST(TargetPointInfo, CutAndAppend)
{
    enum class Op { Add, Remove };
    struct Case {
        const char* name;
        Op op;
        LatticeCoord coord;
        std::vector<LatticeCoord> expected;
    };
    const std::vector<LatticeCoord> start = Path({{0, 0}, {0, 1}, {1, 1}, {1, 2}});
    // Both operations cut, but differ in the cell itself: adding (0, 1) keeps it as the new end,
    // while removing (1, 1) takes it away with everything after it. An absent cell is appended by
    // the one and ignored by the other.
    const Case cases[] = {
        {"adding a cell on the path cuts back to it", Op::Add, {0, 1}, Path({{0, 0}, {0, 1}})},
        {"adding the last cell changes nothing", Op::Add, {1, 2}, start},
        {"adding the first cell leaves it alone", Op::Add, {0, 0}, Path({{0, 0}})},
        {"adding a new cell extends", Op::Add, {2, 2}, Path({{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}})},
        {"removing the first cell empties", Op::Remove, {0, 0}, {}},
        {"removing a middle cell keeps what lay before", Op::Remove, {1, 1}, Path({{0, 0}, {0, 1}})},
        {"removing a cell not on the path changes nothing", Op::Remove, {3, 3}, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetPointInfo pair;
        pair.lineLatticeCoords = start;
        // Adding gives true in each of these cases, even when it shortens the path or changes
        // nothing, so the result does not say whether the path grew.
        if (c.op == Op::Add)
            EXPECT_TRUE(pair.AddLineCoords(c.coord));
        else
            pair.RemoveCoordAtCoords(c.coord);
        EXPECT_EQ(pair.lineLatticeCoords, c.expected);
    }
}

TEST(TargetPointInfo, EndsOfThePath)
{
    TargetPointInfo pair;
    // An empty path has no ends, and both calls return an empty optional, which has to be tested
    // before use.
    EXPECT_FALSE(pair.FirstLatticeCoord());
    EXPECT_FALSE(pair.LastLatticeCoord());
    pair.lineLatticeCoords = Path({{1, 0}, {1, 1}, {2, 1}});
    EXPECT_EQ(pair.FirstLatticeCoord(), LatticeCoord(1, 0));
    EXPECT_EQ(pair.LastLatticeCoord(), LatticeCoord(2, 1));
    EXPECT_TRUE(pair.ContainsCoord({1, 1}));
    EXPECT_FALSE(pair.ContainsCoord({0, 1}));
    pair.ClearLineCoords();
    EXPECT_TRUE(pair.lineLatticeCoords.empty());
}

TEST(TargetPointInfo, TextsAndPoints)
{
    TargetPointInfo pair;
    // The two cells are not neighbours; turning a path into text does not ask for a connected
    // line.
    pair.lineLatticeCoords = Path({{3, 4}, {10, 0}});
    EXPECT_EQ(pair.lineCoordsString(), (std::vector<std::string>{"(3,4)", "(10,0)"}));
    pair.lineLatticeCoords = Path({{2, 3}, {2, 4}});
    // The board's y becomes the point's z, and the height stays 0: (2, 3) turns into (2, 0, 3).
    EXPECT_EQ(pair.GetLineVectors(), (std::vector<engine::Vector3>{{2.0f, 0.0f, 3.0f}, {2.0f, 0.0f, 4.0f}}));
}

TEST(TargetPointInfo, GetNewInfoKeepsItemAndTokensWithAnEmptyPath)
{
    TargetPointInfo pair;
    pair.item = std::make_shared<Item>();
    pair.lattice01Coord = LatticeCoord(0, 0);
    pair.lattice02Coord = LatticeCoord(2, 2);
    pair.lineLatticeCoords = Path({{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}});
    const TargetPointPtr copy = pair.GetNewInfo();
    // The item is shared, not copied, so lookups by item still work with the copy.
    EXPECT_EQ(copy->item, pair.item);
    EXPECT_EQ(copy->lattice01Coord, pair.lattice01Coord);
    EXPECT_EQ(copy->lattice02Coord, pair.lattice02Coord);
    EXPECT_TRUE(copy->lineLatticeCoords.empty());
    // The source keeps its own five cells, so a play on the copy starts clean without wiping the
    // stored line.
    EXPECT_EQ(pair.lineLatticeCoords.size(), 5u);

    const TargetPointInfo fresh;
    EXPECT_EQ(fresh.item, nullptr);
    // Tokens not yet placed are empty optionals, which keeps them apart from a token at (0, 0).
    EXPECT_FALSE(fresh.lattice01Coord);
    EXPECT_FALSE(fresh.lattice02Coord);
}

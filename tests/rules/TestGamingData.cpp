// The play tally: its own copies, the counts on crossing and wrong lines, and the star rule.
#include <gtest/gtest.h>

#include "model/TestBoards.h"
#include "play/GamingData.h"

namespace {

using Line = std::pair<char, std::vector<LatticeCoord>>;

// The tally holds its own pair objects, so the level's pair pointers cannot be used to find one;
// the item pointer is shared by both and serves as the key. A letter without a pair on the board
// gives null, which callers dereference unchecked, so a case may only use letters from its
// picture.
TargetPointPtr TallyPair(const GamingData& tally, const TestLevel& made, char letter)
{
    for (const TargetPointPtr& pair : tally.targetPoints) {
        if (pair->item == made.item(letter))
            return pair;
    }
    return nullptr;
}

} // namespace

TEST(GamingData, InitCopiesTheBoardAndPairsWithEmptyLines)
{
    TestLevel made = MakeLevel({
        "A.B",
        ".#.",
        "A.B",
    });
    // The level's line is filled before Init, so the empty copies checked below prove that Init
    // leaves lines behind, not that there was nothing to copy.
    made.pair('A')->lineLatticeCoords = {{0, 0}, {0, 1}, {0, 2}};
    GamingData tally;
    EXPECT_EQ(tally.crystalCount(), 0);
    EXPECT_EQ(tally.allLatticeCount(), 0);
    tally.Init(*made.level);

    // A crystal lies on each cell that is neither a hole nor a token: 9 cells less 1 hole less 4
    // tokens leaves 4. The total on the next line still includes the hole.
    EXPECT_EQ(tally.crystalCount(), 4);
    EXPECT_EQ(tally.allLatticeCount(), 9);
    EXPECT_EQ(tally.completeLine(), 0);
    EXPECT_EQ(tally.getCrystal(), 0);
    ASSERT_EQ(tally.targetPoints.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const TargetPointPtr& copy = tally.targetPoints[static_cast<std::size_t>(i)];
        const TargetPointPtr source = made.level->GetTargetPoint(i);
        EXPECT_NE(copy, source);
        // Only the pair object is new; the item stays the same object, and index i means the same
        // pair in the tally as in the level.
        EXPECT_EQ(copy->item, source->item);
        EXPECT_EQ(copy->lattice01Coord, source->lattice01Coord);
        EXPECT_TRUE(copy->lineLatticeCoords.empty());
    }
    for (int i = 0; i < 9; ++i)
        EXPECT_NE(tally.latticeMatrix.getAllLattice()[static_cast<std::size_t>(i)],
                  made.level->latticeMatrix().getAllLattice()[static_cast<std::size_t>(i)]);

    // Lines drawn in the play never reach the level.
    tally.targetPoints[1]->AddLineCoords({2, 0});
    // Cells are separate objects too: making a hole in the tally's matrix must leave the level's
    // cell usable.
    tally.latticeMatrix.GetLattice(1, 0)->isNull = true;
    EXPECT_TRUE(made.pair('B')->lineLatticeCoords.empty());
    EXPECT_FALSE(made.level->GetLattice(1, 0)->isNull);
    EXPECT_EQ(made.pair('A')->lineLatticeCoords.size(), 3u);
}

TEST(GamingData, CountsJoinedPairsAndCollectedCrystals)
{
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        std::vector<Line> lines;
        // Pairs whose line ends on the partner token. Passing over the partner is not enough: the
        // line that runs on to (1, 2) counts 0.
        int completeLine;
        // Distinct crystal cells under all lines together. Tokens, holes and coordinates off the
        // board add nothing.
        int getCrystal;
    };
    // Pictures list the top row first, so y = 0 is the last string and "A#B" puts the hole at (1,
    // 0). In the crossing case A covers the crystals (0, 1), (1, 1) and (1, 2), and B adds only
    // (2, 1), which makes 4; B stops on (1, 1), so A alone is joined.
    const Case cases[] = {
        {"no line", {"A.B", "...", "A.B"}, {}, 0, 0},
        {"a straight join", {"A.B", "...", "A.B"}, {{'A', {{0, 0}, {0, 1}, {0, 2}}}}, 1, 1},
        {"a line of the starting token alone", {"A.B", "...", "A.B"}, {{'A', {{0, 0}}}}, 0, 0},
        {"a line that ends on the token of another pair", {"A.B", "...", "A.B"},
         {{'A', {{0, 0}, {1, 0}, {2, 0}}}}, 0, 1},
        {"a line that runs on from its partner", {"A.B", "...", "A.B"},
         {{'A', {{0, 0}, {0, 1}, {0, 2}, {1, 2}}}}, 0, 2},
        {"two lines crossing count the shared crystal once", {"A.B", "...", "A.B"},
         {{'A', {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {0, 2}}}, {'B', {{2, 0}, {2, 1}, {1, 1}}}}, 1, 4},
        {"one line covering a crystal twice counts it once", {"A.B", "...", "A.B"},
         {{'A', {{0, 0}, {0, 1}, {1, 1}, {0, 1}, {0, 2}}}}, 1, 2},
        {"both joined, one crystal left", {"A.B", "...", "A.B"},
         {{'A', {{0, 0}, {0, 1}, {0, 2}}}, {'B', {{2, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}}}}, 2, 4},
        {"the whole board", {"A.B", "...", "A#B"},
         {{'A', {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {0, 2}}}, {'B', {{2, 0}, {2, 1}, {2, 2}}}}, 2, 4},
        {"a line through a hole and off the board", {"A.B", ".#.", "A.B"},
         {{'A', {{0, 0}, {1, 1}, {5, 5}, {-1, 0}}}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TestLevel made = MakeLevel(c.picture);
        GamingData tally;
        tally.Init(*made.level);
        // Paths are assigned whole instead of being drawn cell by cell, so repeated, crossing and
        // off-board cells reach the count exactly as the case lists them.
        for (const auto& [letter, path] : c.lines)
            TallyPair(tally, made, letter)->lineLatticeCoords = path;
        tally.UpdateData();
        EXPECT_EQ(tally.completeLine(), c.completeLine);
        EXPECT_EQ(tally.getCrystal(), c.getCrystal);
        // Each picture here has two pairs, so 2 stands for all of them; a case with another number
        // of pairs would need a different comparison.
        EXPECT_EQ(tally.isAllLineComplete(), c.completeLine == 2);
        // The open board has 5 crystals and the one with a hole has 4. That is why 4 collected is
        // everything in "the whole board" but one short in "both joined, one crystal left".
        EXPECT_EQ(tally.isGetAllCrystal(), c.getCrystal >= tally.crystalCount());
    }
}

TEST(GamingData, ARecountForgetsCutLines)
{
    const TestLevel made = MakeLevel({"A.B", "...", "A.B"});
    GamingData tally;
    tally.Init(*made.level);
    const TargetPointPtr a = TallyPair(tally, made, 'A');
    for (const LatticeCoord c : {LatticeCoord(0, 0), LatticeCoord(1, 0), LatticeCoord(1, 1), LatticeCoord(0, 1),
                                 LatticeCoord(0, 2)})
        a->AddLineCoords(c);
    tally.UpdateData();
    EXPECT_EQ(tally.completeLine(), 1);
    EXPECT_EQ(tally.getCrystal(), 3);
    // The cut takes the given cell and all cells after it, leaving (0, 0) and (1, 0), hence one
    // crystal and no join. Were (1, 1) alone removed, the line would still end on its partner and
    // hold two crystals.
    a->RemoveCoordAtCoords({1, 1});
    tally.UpdateData();
    EXPECT_EQ(tally.completeLine(), 0);
    EXPECT_EQ(tally.getCrystal(), 1);
}

TEST(GamingData, HolesChangeTheCrystalCountButNotTheCollected)
{
    const std::vector<Line> lines = {{'A', {{0, 0}, {0, 1}, {0, 2}}}};
    int collected[2];
    int crystals[2];
    int i = 0;
    // The second picture differs by one hole at (2, 1), away from A's column, so the same line
    // fits both boards.
    for (const std::vector<std::string>& picture : {std::vector<std::string>{"A.B", "...", "A.B"},
                                                    std::vector<std::string>{"A.B", "..#", "A.B"}}) {
        const TestLevel made = MakeLevel(picture);
        GamingData tally;
        tally.Init(*made.level);
        TallyPair(tally, made, 'A')->lineLatticeCoords = lines[0].second;
        tally.UpdateData();
        collected[i] = tally.getCrystal();
        crystals[i] = tally.crystalCount();
        ++i;
    }
    EXPECT_EQ(collected[0], collected[1]);
    // 5 crystals on the open board against 4 with the hole, while the line collects just (0, 1) on
    // either.
    EXPECT_EQ(crystals[0], crystals[1] + 1);
}

TEST(GamingData, DegenerateBoards)
{
    // Both cells are tokens, so none of zero crystals is missing and collecting counts as done,
    // yet the undrawn pair keeps the board from being joined. Both answers hold straight after
    // Init, without UpdateData.
    const TestLevel noCrystal = MakeLevel({"AA"});
    GamingData full;
    full.Init(*noCrystal.level);
    EXPECT_EQ(full.crystalCount(), 0);
    EXPECT_TRUE(full.isGetAllCrystal());
    EXPECT_FALSE(full.isAllLineComplete());

    // The reverse: with no pairs, all lines count as complete, while the five crystals stay
    // uncollected.
    const TestLevel noPair = MakeLevel({
        "...",
        ".#.",
    });
    GamingData empty;
    empty.Init(*noPair.level);
    EXPECT_TRUE(empty.isAllLineComplete());
    EXPECT_FALSE(empty.isGetAllCrystal());

    // A board that is not square, 5 wide and 6 high, with holes at two edges and inside: 30 cells
    // less 3 holes, and no tokens to subtract.
    const TestLevel wide = MakeLevel({"#....", ".....", "....#", ".....", ".#...", "....."});
    GamingData holes;
    holes.Init(*wide.level);
    EXPECT_EQ(holes.allLatticeCount(), 30);
    EXPECT_EQ(holes.crystalCount(), 27);
}

TEST(GamingData, TimeAndStarsAreKept)
{
    GamingData tally;
    EXPECT_EQ(tally.gameTime(), 0);
    EXPECT_EQ(tally.starCount(), 0);
    tally.set_gameTime(4321);
    // The tally stores the star count it is given; the caller works it out first. 4321 lies
    // between 3000 and 6000, so it earns two.
    tally.set_starCount(GamingData::StarsForTime(tally.gameTime(), 3000, 6000));
    EXPECT_EQ(tally.starCount(), 2);
}

TEST(GamingData, StarRule)
{
    struct Case {
        int gameTime, star3Time, star2Time, stars;
    };
    // Both limits are exclusive: 2999 earns three stars, but 3000 already drops to two and 6000 to
    // one. One star is the floor even for the largest int, and a negative time counts as fast.
    const Case cases[] = {
        {0, 3000, 6000, 3},     {2999, 3000, 6000, 3}, {3000, 3000, 6000, 2},       {5999, 3000, 6000, 2},
        {6000, 3000, 6000, 1},  {6001, 3000, 6000, 1}, {2147483647, 3000, 6000, 1}, {-5, 3000, 6000, 3},
        {9, 10, 30, 3},         {10, 10, 30, 2},       {30, 10, 30, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GamingData::StarsForTime(c.gameTime, c.star3Time, c.star2Time), c.stars)
            << c.gameTime << " against " << c.star3Time << "/" << c.star2Time;
}

TEST(GamingData, StarTimesByLevelNumber)
{
    struct Case {
        int levelID, star3Time, star2Time;
    };
    // Each band is tested at its first and last number, since an off-by-one would show only there:
    // 29 still has the easiest times, 30 the next.
    const Case cases[] = {
        {0, 3000, 6000},   {29, 3000, 6000},  {30, 2000, 4500},  {99, 2000, 4500},
        {100, 1200, 4000}, {499, 1200, 4000}, {500, 1000, 3000}, {100000, 1000, 3000},
    };
    for (const Case& c : cases) {
        const GamingData::StarTimes times = GamingData::StarTimesForLevel(c.levelID);
        EXPECT_EQ(times.star3Time, c.star3Time) << c.levelID;
        EXPECT_EQ(times.star2Time, c.star2Time) << c.levelID;
    }
}

// Made levels' times grow with the board; the pace that drew a 9 x 11 hard level by script
// (1:00.25) is well inside three stars.
TEST(GamingData, StarTimesByBoard)
{
    struct Case {
        const char* board;
        int cells, pairs, star3Time, star2Time;
    };
    // The two-star time is twice the three-star time in each row. Cells exclude holes, so 9 x 10
    // with 4 holes enters as 86. An empty board still gets limits above zero.
    const Case cases[] = {
        {"5 x 5, 3 pairs", 25, 3, 3200, 6400},       {"6 x 6, 4 pairs", 36, 4, 4500, 9000},
        {"7 x 7, 6 pairs", 49, 6, 6300, 12600},      {"9 x 9, 10 pairs", 81, 10, 10300, 20600},
        {"9 x 11, 12 pairs", 99, 12, 12600, 25200},  {"9 x 10 with 4 holes, 11 pairs", 86, 11, 11100, 22200},
        {"no cells", 0, 0, 100, 200},
    };
    for (const Case& c : cases) {
        const GamingData::StarTimes times = GamingData::StarTimesForBoard(c.cells, c.pairs);
        EXPECT_EQ(times.star3Time, c.star3Time) << c.board;
        EXPECT_EQ(times.star2Time, c.star2Time) << c.board;
    }
    // Times are in hundredths of a second, so 1:00.25 is 6025, under the board's limit of 12600.
    // By level number it would earn one star, as no band there goes past 6000.
    EXPECT_EQ(GamingData::StarsForTime(6025, GamingData::StarTimesForBoard(99, 12).star3Time,
                                       GamingData::StarTimesForBoard(99, 12).star2Time),
              3);
}

// The path search and the line queries of the pair placer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "generator/GeneratorTestKit.h"
#include "generator/PathSearch.h"
#include "model/TestBoards.h"

namespace {

// A found path starts and ends where asked, steps between neighbours, never repeats a cell and
// crosses no hole, no line and no token.
void ExpectSoundPath(const GameLevel& level, const AStarPath& found, LatticeCoord from, LatticeCoord to)
{
    // Guards front() and back() below, which are undefined on an empty path. Even two neighbours
    // give a path of two cells, since both ends are included.
    ASSERT_GE(found.pathLength(), 2);
    EXPECT_EQ(found.pathLength(), static_cast<int>(found.path.size()));
    EXPECT_EQ(found.path.front(), from);
    EXPECT_EQ(found.path.back(), to);
    // Pairs of int bring the ordering that std::set needs.
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 0; i < found.path.size(); ++i) {
        const LatticeCoord& c = found.path[i];
        // The second part of emplace's result is false when the cell was already in the set, that
        // is, when the path comes back to it.
        EXPECT_TRUE(seen.emplace(c.x, c.y).second) << "cell " << c.x << "," << c.y << " twice";
        const LatticePtr cell = level.GetLattice(c);
        ASSERT_TRUE(cell);
        EXPECT_FALSE(cell->isNull);
        EXPECT_FALSE(LatticeInTargetLine(level, cell));
        if (i > 0) {
            // The distances along x and y must add up to 1, which rules out both diagonal steps
            // and standing still.
            EXPECT_EQ(std::abs(c.x - found.path[i - 1].x) + std::abs(c.y - found.path[i - 1].y), 1);
        }
        // The ends are whatever the caller asked to join, so only the cells between them are
        // barred from being tokens.
        if (i > 0 && i + 1 < found.path.size()) {
            EXPECT_FALSE(cell->isItemPoint);
        }
    }
}

} // namespace

TEST(PathSearch, NoneAtOnceForAHoleOrNoCell)
{
    const TestLevel made = MakeLevel({
        "...",
        ".#.",
        "...",
    });
    const GameLevel& level = *made.level;
    const LatticePtr hole = level.GetLattice(1, 1);
    const LatticePtr free = level.GetLattice(0, 0);
    engine::RandomSequence random;
    EXPECT_FALSE(GetAStarPath(level, hole, free, random));
    EXPECT_FALSE(GetAStarPath(level, free, hole, random));
    EXPECT_FALSE(GetAStarPath(level, nullptr, free, random));
    EXPECT_FALSE(GetAStarPath(level, free, nullptr, random));
    // One generator serves all four calls, so a draw in any of them would show. Default-made
    // generators start out equal, which makes a new one the measure.
    EXPECT_TRUE(random == engine::RandomSequence()) << "no neighbour was asked for";
}

TEST(PathSearch, TwoNeighbouringCellsGiveAPathOfTwo)
{
    const TestLevel made = MakeLevel({
        "...",
        "...",
    });
    // A detour such as (1,0), (0,0), (0,1), (1,1) would also be a sound path; under none of the
    // seeds may the search return it instead of the direct step.
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        engine::RandomSequence random(seed);
        const std::optional<AStarPath> found = GetAStarPath(*made.level, made.level->GetLattice(1, 0), made.level->GetLattice(1, 1), random);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->pathLength(), 2);
        EXPECT_EQ(found->path.front(), LatticeCoord(1, 0));
        EXPECT_EQ(found->path.back(), LatticeCoord(1, 1));
    }
}

TEST(PathSearch, AWalledOffTargetGivesNone)
{
    // Target (0, 0). In the first board the start's pocket is shut by holes, so backing up runs
    // out; in the second the target is shut by a hole and the line of A, and the start's side
    // is wide open, so the walk goes on until backing up runs out or the step limit is reached.
    struct Case {
        std::vector<std::string> rows;
        LatticeCoord start;
    };
    // In the first board column 2 is a hole in all three rows, which leaves the start 3 * 3 = 9
    // cells. In the second the target's only neighbours are the hole (1, 0) and A's token (0, 1).
    const Case cases[] = {
        {{"..#...", "..#...", ".##..."}, {4, 2}},
        {{"......", "......", "AA....", ".#...."}, {5, 3}},
    };
    for (const Case& c : cases) {
        const TestLevel made = MakeLevel(c.rows);
        GameLevel& level = *made.level;
        // Only the second board has a pair. Its two tokens are neighbours, so the line consists of
        // just those two cells.
        if (!level.targetPoints.empty())
            SetLine(level.targetPoints[0], {{0, 1}, {1, 1}});
        for (std::uint64_t seed = 0; seed < 10; ++seed) {
            engine::RandomSequence random(seed);
            EXPECT_FALSE(GetAStarPath(level, level.GetLattice(c.start), level.GetLattice(0, 0), random));
        }
    }
}

TEST(PathSearch, ACorridorIsFollowedAndLinesAreNeverEntered)
{
    const TestLevel made = MakeLevel({
        "A...A",
        ".....",
        "B...B",
    });
    GameLevel& level = *made.level;
    // The inner cells of rows 0 and 2 are neither tokens nor holes; only these lines keep the
    // search out of them.
    SetLine(made.pair('A'), {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}});
    SetLine(made.pair('B'), {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    const std::vector<LatticeCoord> corridor = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}};
    for (std::uint64_t seed = 0; seed < 10; ++seed) {
        engine::RandomSequence random(seed);
        const std::optional<AStarPath> found = GetAStarPath(level, level.GetLattice(0, 1), level.GetLattice(4, 1), random);
        ASSERT_TRUE(found);
        // With one way through, the whole path can be compared: the draws may change the order in
        // which neighbours are looked at, but not the result.
        EXPECT_EQ(found->path, corridor);
    }
}

TEST(PathSearch, RandomTiesGiveDifferentSoundPaths)
{
    const TestLevel made = MakeLevel({
        ".....",
        "..#..",
        ".....",
        ".....",
    });
    const GameLevel& level = *made.level;
    std::set<std::vector<std::pair<int, int>>> paths;
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        engine::RandomSequence random(seed);
        const std::optional<AStarPath> found = GetAStarPath(level, level.GetLattice(0, 0), level.GetLattice(4, 3), random);
        // Asserted first because the optional is dereferenced right below.
        ASSERT_TRUE(found);
        ExpectSoundPath(level, *found, {0, 0}, {4, 3});
        std::vector<std::pair<int, int>> cells;
        for (const LatticeCoord& c : found->path)
            cells.emplace_back(c.x, c.y);
        paths.insert(cells);
    }
    // Ties always broken the same way would give one path for all 40 seeds. The limit is kept low,
    // as different seeds may well find the same path.
    EXPECT_GE(paths.size(), 5u);
}

TEST(PathSearch, TheSameCellIsNeverJoinedToItself)
{
    const TestLevel made = MakeLevel({"...", "..."});
    const LatticePtr cell = made.level->GetLattice(1, 1);
    engine::RandomSequence random;
    // Path callers can therefore count on two different ends whenever a path is found.
    EXPECT_FALSE(GetAStarPath(*made.level, cell, cell, random));
}

TEST(PathSearch, LineQueries)
{
    const TestLevel made = MakeLevel({
        "A.A",
        "..#",
    });
    GameLevel& level = *made.level;
    SetLine(made.pair('A'), {{0, 1}, {1, 1}, {2, 1}});
    EXPECT_TRUE(LatticeInTargetLine(level, level.GetLattice(1, 1)));
    EXPECT_FALSE(LatticeInTargetLine(level, level.GetLattice(1, 0)));
    EXPECT_FALSE(LatticeInTargetLine(level, nullptr));

    EXPECT_FALSE(CheckAllNote(level)) << "two cells are on no line";
    // The line now runs (1,0), (0,0), (0,1), (1,1), (2,1) and takes in every cell but the hole (2,
    // 0), so the hole alone keeps the check false.
    made.pair('A')->lineLatticeCoords.insert(made.pair('A')->lineLatticeCoords.begin(), {{1, 0}, {0, 0}});
    EXPECT_FALSE(CheckAllNote(level)) << "a hole is never covered";
    const TestLevel full = MakeLevel({"A.", "A."});
    SetLine(full.pair('A'), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_TRUE(CheckAllNote(*full.level));

    Lattice a;
    Lattice b;
    a.SetXY(1, 2);
    b.SetXY(4, 0);
    // The distance is counted along the axes: |1 - 4| + |2 - 0| = 5, where a straight line would
    // give about 3.6.
    EXPECT_EQ(LatticeSistance(a, b), 5.0f);
    EXPECT_EQ(LatticeSistance(b, a), 5.0f);
}

TEST(PathSearch, NotesComparePlacesByIdentityAndLinkEachCellOnce)
{
    const TestLevel made = MakeLevel({"..."});
    const LatticePtr cell = made.level->GetLattice(0, 0);
    std::vector<AStarNote> notes;
    notes.emplace_back(cell);
    EXPECT_TRUE(AStarNoteLineContains(notes, cell));
    // Same coordinates but another object: the lookup compares the pointers, so cells must come
    // from the level itself to be found.
    auto twin = std::make_shared<Lattice>();
    twin->SetXY(0, 0);
    EXPECT_FALSE(AStarNoteLineContains(notes, twin));

    AStarNote note(cell);
    EXPECT_TRUE(note.linkLattice.empty());
    note.AddLinkLattice(made.level->GetLattice(1, 0));
    // Adding the same cell again is ignored. A second entry would make the note look as if more of
    // its neighbours were used up than really are.
    note.AddLinkLattice(made.level->GetLattice(1, 0));
    EXPECT_EQ(note.linkLattice.size(), 1u);
    note.SetLattice(made.level->GetLattice(2, 0));
    EXPECT_EQ(note.lattices, made.level->GetLattice(2, 0));
}

TEST(PathSearch, LastCrossNoteCountsNeighboursAfreshAndSkipsTheLastNote)
{
    const TestLevel made = MakeLevel({"...."});
    const GameLevel& level = *made.level;
    const auto at = [&](int x) { return level.GetLattice(x, 0); };
    // The walk (0,0) → (1,0) → (2,0): each note linked to the cells on both sides of it.
    std::vector<AStarNote> notes = {AStarNote(at(0)), AStarNote(at(1)), AStarNote(at(2))};
    notes[0].AddLinkLattice(at(1));
    notes[1].AddLinkLattice(at(0));
    notes[1].AddLinkLattice(at(2));
    notes[2].AddLinkLattice(at(1));
    // The last note (2,0) could still branch to (3,0) but is never returned; the others are full.
    engine::RandomSequence random;
    EXPECT_EQ(GetLastCrossNote(level, notes, random), nullptr);

    // Drops the link to (2, 0). The cell (1, 0) has two neighbours but now only one link, so its
    // note is open again.
    notes[1].linkLattice.pop_back();
    engine::RandomSequence counted(9);
    // The result points into the vector itself, so it holds only until the vector reallocates or
    // drops that note.
    EXPECT_EQ(GetLastCrossNote(level, notes, counted), &notes[1]);
    // The same draws as one neighbour query of (1,0), the only note it had to count.
    engine::RandomSequence queried(9);
    // The neighbours are not needed, only the draws the query makes. Had the search begun at the
    // front, it would have queried (0, 0) as well and the two generators would differ.
    level.latticeMatrix().GetSideLattice(1, 0, queried);
    EXPECT_TRUE(counted == queried);
}

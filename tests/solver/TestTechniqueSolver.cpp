/*
 * Checks the technique solver's steps, conflicts and sentences on small drawn boards, then its
 * full solving and its step-by-step hints on the shipped levels. Read turns a drawing into a
 * puzzle with lines already begun, which go to NextStep, while Solve works from the empty board.
 * The yardstick for whole levels is the line set found by SolutionCounter, which ShippedLevels
 * works out once and the tests share. SolutionPairOf then tells whether a decided side belongs to
 * that solution. Expected coordinates count y from the bottom row up, though boards are drawn top
 * row first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "model/TestBoards.h"
#include "progress/LevelCatalogueFile.h"
#include "solver/DeductionSolver.h"
#include "solver/SolutionCounter.h"
#include "solver/StepWords.h"
#include "solver/TechniqueSolver.h"

namespace {

// A board drawn top row first: capitals are tokens (pairs in letter order), '#' holes, and a
// small letter a cell of that pair's given line, which runs from the token it touches.
struct Position {
    LinkPuzzle puzzle;
    // One entry per pair, in the order of puzzle.pairs; empty where the drawing gives the pair no
    // line.
    std::vector<std::vector<int>> lines;
    std::vector<std::string> names;
};

Position Read(const std::vector<std::string>& rowsTopFirst)
{
    // The level is built from a copy with the small letters blanked to free cells; the lines are
    // then read from the untouched drawing.
    std::vector<std::string> board = rowsTopFirst;
    for (std::string& row : board)
        std::replace_if(row.begin(), row.end(), [](char c) { return c >= 'a' && c <= 'z'; }, '.');
    Position position{LinkPuzzle::FromLevel(*MakeLevel(board).level), {}, {}};
    const LinkPuzzle& p = position.puzzle;
    // Flips the row, since y grows upwards: on a board of three rows, y = 2 reads the first
    // string.
    const auto at = [&](int cell) {
        const LatticeCoord c = p.Coord(cell);
        return rowsTopFirst[static_cast<std::size_t>(p.height - 1 - c.y)][static_cast<std::size_t>(c.x)];
    };
    for (std::size_t k = 0; k < p.pairs.size(); ++k) {
        // Pair k is looked up by the k-th letter, so a drawing must use its letters from A on
        // without a gap.
        const char small = static_cast<char>('a' + k);
        position.names.emplace_back(1, static_cast<char>('A' + k));
        std::vector<int> line;
        // The line may have been drawn from either token, so both are tried and the longer walk
        // wins; on a tie the walk from token a stays.
        for (const int token : {p.pairs[k].a, p.pairs[k].b}) {
            std::vector<int> walk{token};
            // Adds one neighbour a round and looks again from the new end, trying right, left, up,
            // down. There is no stepping back, so a drawn line should not leave a choice by
            // touching itself.
            for (bool more = true; more;) {
                more = false;
                const LatticeCoord c = p.Coord(walk.back());
                for (const LatticeCoord n : {LatticeCoord{c.x + 1, c.y}, LatticeCoord{c.x - 1, c.y}, LatticeCoord{c.x, c.y + 1}, LatticeCoord{c.x, c.y - 1}}) {
                    if (n.x < 0 || n.y < 0 || n.x >= p.width || n.y >= p.height)
                        continue;
                    const int cell = p.Index(n.x, n.y);
                    if (at(cell) == small && std::find(walk.begin(), walk.end(), cell) == walk.end()) {
                        walk.push_back(cell);
                        more = true;
                        break;
                    }
                }
            }
            const int other = token == p.pairs[k].a ? p.pairs[k].b : p.pairs[k].a;
            const LatticeCoord end = p.Coord(walk.back());
            const LatticeCoord to = p.Coord(other);
            // A line that comes up beside its other token is taken as joined. In "AB.", "bb.",
            // "B.A" the walk from the upper B takes (1, 1) and (0, 1), then adds the B at (0, 0).
            // The size test keeps bare neighbouring tokens, as in "AA.", from being read as a
            // finished line.
            if (walk.size() > 1 && std::abs(end.x - to.x) + std::abs(end.y - to.y) == 1)
                walk.push_back(other);
            if (walk.size() > line.size())
                line = walk;
        }
        // A walk of one cell is just the token: nothing is drawn for this pair.
        position.lines.push_back(line.size() > 1 ? line : std::vector<int>{});
    }
    return position;
}

std::vector<LatticeCoord> Coords(const LinkPuzzle& puzzle, std::vector<int> cells)
{
    // Index order runs along a row and then up to the next, the same order Sorted gives, so the
    // two lists compare whatever order the solver named the cells in.
    std::sort(cells.begin(), cells.end());
    std::vector<LatticeCoord> coords;
    for (const int c : cells)
        coords.push_back(puzzle.Coord(c));
    return coords;
}

std::vector<LatticeCoord> Sorted(std::vector<LatticeCoord> coords)
{
    // By y first and then x, to match cell index order; sorting by x first would make equal sets
    // compare as different.
    std::sort(coords.begin(), coords.end(), [](LatticeCoord a, LatticeCoord b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return coords;
}

// A board with the step expected on it: decided holds the cells the step settles, reason the cells
// that justify it, both in any order.
struct TechniqueCase {
    const char* name;
    std::vector<std::string> rows;
    Technique technique;
    std::string sentence;
    std::vector<LatticeCoord> decided;
    std::vector<LatticeCoord> reason;
};

// Each technique is the next step on its board: on the first rung, from the lines given; above
// it, once the forced moves of the first rung have run out on the empty board.
TEST(TechniqueSolver, EachTechniqueIsTheNextStepOnItsBoard)
{
    // In the first case B's token at (0, 0) has A's token above it at (0, 1) and the board's edge
    // on two sides. Only (1, 0) is left, so that is the decided cell, and the token with its
    // blocker is the reason.
    const std::vector<TechniqueCase> cases = {
        {"a token walled in by the other pair's token",
         {"..B", "AA.", "B.."},
         Technique::TokenOneWay,
         "B's token has only one free neighbour, so its line must go there.",
         {{1, 0}},
         {{0, 0}, {0, 1}}},
        {"a line's end with one way on",
         {"..B", "AA.", "Bb."},
         Technique::EndOneWay,
         "This cell has one way out, so B's line must go on here.",
         {{2, 0}},
         {{1, 0}, {1, 1}}},
        {"a corner cell",
         {"B.B", "...", "AA."},
         Technique::NarrowCell,
         "This cell has only two open sides, so A's line must pass through it this way.",
         {{1, 0}, {2, 0}, {2, 1}},
         {{2, 0}}},
        {"a corner behind another pair's cell",
         {"AA...", ".C.B.", "...CB"},
         Technique::OutOfReach,
         "B cannot reach these cells.",
         {{0, 0}, {1, 0}, {0, 1}},
         {{2, 0}, {1, 1}, {0, 2}}},
        {"a way round a row of tokens",
         {"...", "...", "BAA", "...", "..B"},
         Technique::Gap,
         "B must pass through this gap, or its tokens are cut apart.",
         {{0, 1}},
         {{0, 2}, {2, 0}}},
        {"a cell between two tokens of one pair",
         {"..A.A", ".....", "...BB"},
         Technique::OnlyOneFits,
         "Only A can fill this cell: any other line would be stuck in it.",
         {{3, 2}},
         {{3, 1}, {2, 2}, {4, 2}}},
        {"a way down that strands the line",
         {"BB.A", ".A..", "...."},
         Technique::Contradiction,
         "If A went this way, its line would be stuck in the marked cell.",
         {{1, 1}, {1, 0}},
         {{1, 1}, {1, 0}, {0, 1}}},
    };
    for (const TechniqueCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Position position = Read(c.rows);
        const TechniqueSolver solver(position.puzzle);
        const TechniqueSolver::Next next = solver.NextStep(position.lines);
        ASSERT_EQ(next.outcome, TechniqueSolver::Next::Outcome::Step);
        const TechniqueSolver::Solution solved = solver.Solve();
        // A first-rung case is judged on the answer to the drawn lines, a higher one on the steps
        // of the full solve, which ignores those lines.
        const std::vector<TechniqueStep>& steps = Rung(c.technique) == 1 ? next.steps : solved.steps;
        // Finds the first step on the same side of the divide between rung one and the rest, not
        // the first of the wanted technique. If another technique comes first there, the name
        // comparison below fails.
        const auto step = std::find_if(steps.begin(), steps.end(), [&](const TechniqueStep& s) { return (Rung(s.technique) == 1) == (Rung(c.technique) == 1); });
        ASSERT_NE(step, steps.end());
        EXPECT_EQ(TechniqueName(step->technique), TechniqueName(c.technique));
        EXPECT_EQ(StepWords::Sentence(*step, position.names), c.sentence);
        EXPECT_EQ(Coords(position.puzzle, step->cells), Sorted(c.decided));
        EXPECT_EQ(Coords(position.puzzle, step->reason), Sorted(c.reason));
    }
}

struct ConflictCase {
    const char* name;
    std::vector<std::string> rows;
    Conflict::Kind kind;
    std::string sentence;
    std::vector<LatticeCoord> cells;
};

// Lines that leave the board unsolvable are named as such, with the cells that show it.
TEST(TechniqueSolver, AContradictoryPositionIsNamedWithItsCause)
{
    // In the last case the tokens at (0, 2) and (0, 0) can both leave only through (0, 1), and the
    // middle cell between two holes needs that side as well: three ways meet where a line has room
    // for two.
    const std::vector<ConflictCase> cases = {
        {"a token walled in", {"AB.", "bb.", "B.A"}, Conflict::Kind::TokensCut, "A's tokens can no longer be joined.", {{0, 2}, {2, 0}}},
        {"a pocket left empty", {"..A", "Aaa", "B.B"}, Conflict::Kind::Unfillable, "These two cells can no longer be filled.", {{0, 2}, {1, 2}}},
        {"three lines forced into one cell", {"A#B", "...", "B#A"}, Conflict::Kind::Crowded, "Too many lines meet in this cell.", {{0, 1}}},
    };
    for (const ConflictCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Position position = Read(c.rows);
        const TechniqueSolver::Next next = TechniqueSolver(position.puzzle).NextStep(position.lines);
        ASSERT_EQ(next.outcome, TechniqueSolver::Next::Outcome::Contradictory);
        // A contradictory answer carries a conflict and no steps, so a hint is never offered on a
        // board that cannot be won.
        EXPECT_TRUE(next.steps.empty());
        EXPECT_EQ(static_cast<int>(next.conflict.kind), static_cast<int>(c.kind));
        EXPECT_EQ(StepWords::Sentence(next.conflict, position.names), c.sentence);
        EXPECT_EQ(Coords(position.puzzle, next.conflict.cells), Sorted(c.cells));
    }
}

struct Shipped {
    LinkPuzzle puzzle;
    std::vector<std::vector<int>> solution;
    std::string name;
};

// Built on the first call and kept for the whole run, because every level is loaded and solved
// here; later callers get the same list.
const std::vector<Shipped>& ShippedLevels()
{
    static const std::vector<Shipped> levels = [] {
        const ItemCatalogue items = ItemCatalogue::Load(std::string(CRYSTAL_ASSET_DIR) + "/items.json");
        const auto catalogue = LevelCatalogueFile::Load(std::string(CRYSTAL_ASSET_DIR) + "/levels/catalogue.json", items);
        std::vector<Shipped> all;
        for (int id = 0; id < catalogue->levelCount(); ++id) {
            const LinkPuzzle puzzle = LinkPuzzle::FromLevel(*catalogue->GetLevelByID(id));
            // Ids count from 0 but the names from 1, so id 0 shows up in a failure as "level 1".
            all.push_back({puzzle, SolutionCounter(puzzle).Solve().lines, "level " + std::to_string(id + 1)});
        }
        return all;
    }();
    return levels;
}

// Whether the side between a and b lies on the solution, and whose line it is then.
int SolutionPairOf(const std::vector<std::vector<int>>& solution, int a, int b)
{
    for (std::size_t k = 0; k < solution.size(); ++k) {
        for (std::size_t i = 1; i < solution[k].size(); ++i) {
            // A side has no direction, so both orders of its two cells are tried.
            if ((solution[k][i - 1] == a && solution[k][i] == b) || (solution[k][i - 1] == b && solution[k][i] == a))
                return static_cast<int>(k);
        }
    }
    return -1;
}

// Solving by steps from an empty board reaches the one solution, every step deciding only
// what the solution holds.
TEST(TechniqueSolver, StepsFromAnEmptyBoardReachTheOneSolutionOfEveryShippedLevel)
{
    for (const Shipped& level : ShippedLevels()) {
        SCOPED_TRACE(level.name);
        const TechniqueSolver::Solution solved = TechniqueSolver(level.puzzle).Solve();
        ASSERT_TRUE(solved.solved);
        // Compares cell by cell, so each line must also run the same way as the counter's, from
        // token a to token b.
        EXPECT_EQ(solved.lines, level.solution);
        for (const TechniqueStep& step : solved.steps) {
            for (const SideDecision& side : step.sides) {
                const int pair = SolutionPairOf(level.solution, side.a, side.b);
                // A step may also rule a side out: then on is false and no line of the solution
                // may use it, which is the -1 from SolutionPairOf.
                EXPECT_EQ(pair >= 0, side.on) << TechniqueName(step.technique);
                // The owner is compared only for a side that is drawn and a step that names a
                // pair; a negative step.pair has none to compare.
                if (side.on && step.pair >= 0) {
                    EXPECT_EQ(pair, step.pair) << TechniqueName(step.technique);
                }
            }
        }
    }
}

// The hint's road: from an empty board, drawing after each answer the lines it gives, every
// answer adds to the lines, agrees with the solution and ends with the level won.
TEST(TechniqueSolver, FollowingTheNextStepsFromAnEmptyBoardWinsAShippedLevelOfEachSize)
{
    std::vector<std::pair<int, int>> sizes;
    for (const Shipped& level : ShippedLevels()) {
        // Takes the first level of each size in catalogue order; width and height are kept apart,
        // so 5 x 4 and 4 x 5 would both be played.
        if (std::find(sizes.begin(), sizes.end(), std::pair{level.puzzle.width, level.puzzle.height}) != sizes.end())
            continue;
        sizes.emplace_back(level.puzzle.width, level.puzzle.height);
        SCOPED_TRACE(level.name);
        const TechniqueSolver solver(level.puzzle);
        // One empty line per pair stands for the untouched board.
        std::vector<std::vector<int>> lines(level.puzzle.pairs.size());
        const auto drawn = [](const std::vector<std::vector<int>>& all) {
            std::size_t cells = 0;
            for (const std::vector<int>& line : all)
                cells += line.size();
            return cells;
        };
        for (;;) {
            const TechniqueSolver::Next next = solver.NextStep(lines);
            if (next.outcome == TechniqueSolver::Next::Outcome::Solved)
                break;
            ASSERT_EQ(next.outcome, TechniqueSolver::Next::Outcome::Step);
            ASSERT_FALSE(next.steps.empty());
            // Strict growth is also what ends the loop: an answer that adds nothing fails here
            // instead of being asked for again forever.
            ASSERT_GT(drawn(next.lines), drawn(lines));
            for (std::size_t k = 0; k < lines.size(); ++k) {
                // A line drawn is kept, and every line given runs along the solution.
                ASSERT_TRUE(std::equal(lines[k].begin(), lines[k].end(), next.lines[k].begin()));
                // Each two cells in a row must be a side of this same pair's line in the solution,
                // which also rules out jumps.
                for (std::size_t i = 1; i < next.lines[k].size(); ++i)
                    ASSERT_EQ(SolutionPairOf(level.solution, next.lines[k][i - 1], next.lines[k][i]), static_cast<int>(k));
            }
            lines = next.lines;
        }
        for (std::size_t k = 0; k < lines.size(); ++k) {
            std::vector<int> line = lines[k];
            // A line built from hints may start at either token, while the solution starts at
            // token a, so it is turned round before comparing.
            if (line.front() != level.puzzle.pairs[k].a)
                std::reverse(line.begin(), line.end());
            EXPECT_EQ(line, level.solution[k]);
        }
    }
}

// A level whose contradictions need contradiction steps of their own: the deeper-step rating
// gives up on it, look-ahead finishes it, and every look-ahead step keeps to the solution.
TEST(TechniqueSolver, LookAheadFinishesALevelThatSingleContradictionsCannot)
{
    // Capitals only, so no lines are given. Eight pairs, A to H, on 9 x 9.
    const Position position = Read({"...GF....", "GH.....H.", ".........", "FE.......", ".......DE", ".......BA", "..A......", ".......BC", ".....DC.."});
    const SolutionCounter::Solved unique = SolutionCounter(position.puzzle).Solve();
    // Steps can be held against the solution only if there is just one; with two, a sound step
    // might disagree with the one at hand.
    ASSERT_EQ(unique.solutions, 1u);
    EXPECT_FALSE(DeductionSolver(position.puzzle).Rate().solved);
    const TechniqueSolver::Solution solved = TechniqueSolver(position.puzzle).Solve();
    ASSERT_TRUE(solved.solved);
    EXPECT_EQ(solved.lines, unique.lines);
    int lookAheads = 0;
    for (const TechniqueStep& step : solved.steps) {
        if (step.technique != Technique::LookAhead)
            continue;
        ++lookAheads;
        // A look-ahead step settles a single side, which the next check relies on when it reads
        // sides[0].
        ASSERT_EQ(step.sides.size(), 1u);
        EXPECT_EQ(SolutionPairOf(unique.lines, step.sides[0].a, step.sides[0].b) >= 0, step.sides[0].on);
        EXPECT_NE(StepWords::Sentence(step, position.names).find(", a few steps on, "), std::string::npos);
    }
    // Without this the loop would pass even if the level were solved with no look-ahead at all.
    EXPECT_GT(lookAheads, 0);
}

} // namespace

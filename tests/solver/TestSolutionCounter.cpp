#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <random>
#include <set>

#include "BruteForce.h"
#include "model/TestBoards.h"
#include "solver/SolutionCounter.h"

namespace {

LinkPuzzle Puzzle(const std::vector<std::string>& rowsTopFirst) { return LinkPuzzle::FromLevel(*MakeLevel(rowsTopFirst).level); }

// Every line runs from its pair's token a to token b through neighbouring usable cells, no
// cell is on two lines and every usable cell is on one.
void ExpectSolves(const LinkPuzzle& puzzle, const std::vector<std::vector<int>>& lines)
{
    ASSERT_EQ(lines.size(), puzzle.pairs.size());
    std::vector<int> covered(static_cast<std::size_t>(puzzle.cellCount()), 0);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        ASSERT_FALSE(lines[k].empty());
        EXPECT_EQ(lines[k].front(), puzzle.pairs[k].a);
        EXPECT_EQ(lines[k].back(), puzzle.pairs[k].b);
        for (std::size_t i = 0; i < lines[k].size(); ++i) {
            const int cell = lines[k][i];
            EXPECT_TRUE(puzzle.usable(cell));
            ++covered[static_cast<std::size_t>(cell)];
            if (i > 0) {
                const LatticeCoord a = puzzle.Coord(lines[k][i - 1]);
                const LatticeCoord b = puzzle.Coord(cell);
                EXPECT_EQ(std::abs(a.x - b.x) + std::abs(a.y - b.y), 1);
            }
        }
    }
    for (int cell = 0; cell < puzzle.cellCount(); ++cell)
        EXPECT_EQ(covered[static_cast<std::size_t>(cell)], puzzle.usable(cell) ? 1 : 0) << "cell " << cell;
}

struct Board {
    const char* name;
    std::vector<std::string> rows;
};

const std::vector<Board> kBoards = {
    {"one row, one way", {"A..A"}},
    {"one row, a token inside the line's way", {"A.BA.B"}},
    {"one row, a cell left out", {"AA."}},
    {"one column", {"A", ".", "B", "B", "A"}},
    {"two neighbours", {"AA"}},
    {"open 3 x 3, corner to corner", {"..A", "...", "A.."}},
    {"two pairs side by side", {"AB", "..", "AB"}},
    {"two pairs that must cross", {".A.", "B.B", ".A."}},
    {"a hole in the middle", {"A..", ".#.", "..A"}},
    {"holes that cut the board", {"A#B", ".#.", "A#B"}},
    {"a pocket no line can fill", {"A.A", "###", "..."}},
    {"all holes but the pair", {"A#", "A#"}},
    {"ambiguous 3 x 3", {"A..", "...", "..A"}},
    {"three pairs on 4 x 3", {"A.BC", "....", "A.BC"}},
    {"4 x 4 open", {"A..B", "....", "....", "B..A"}},
    {"4 x 4 with holes", {"A.#B", "....", "#...", "B..A"}},
    {"5 x 3 wide", {"A...B", ".....", "B...A"}},
    {"3 x 5 tall", {"A.B", "...", "...", "...", "B.A"}},
};

} // namespace

// The counter agrees with plain enumeration on hand-drawn boards, and its solution is one.
TEST(SolutionCounter, CountsMatchEnumerationOnDrawnBoards)
{
    for (const Board& board : kBoards) {
        SCOPED_TRACE(board.name);
        const LinkPuzzle puzzle = Puzzle(board.rows);
        const std::uint64_t expected = AllSolutions(puzzle).size();
        const SolutionCounter counter(puzzle);
        const SolutionCounter::Count count = counter.CountSolutions(1'000'000);
        EXPECT_TRUE(count.complete);
        EXPECT_EQ(count.solutions, expected);
        const SolutionCounter::Solved solved = counter.Solve();
        EXPECT_EQ(solved.solutions, std::min<std::uint64_t>(expected, 2));
        if (expected > 0)
            ExpectSolves(puzzle, solved.lines);
        else
            EXPECT_TRUE(solved.lines.empty());
        EXPECT_EQ(solved.differingCell.has_value(), expected >= 2);
    }
}

TEST(SolutionCounter, KnownCounts)
{
    EXPECT_EQ(SolutionCounter(Puzzle({"A..A"})).CountSolutions(10).solutions, 1u);
    EXPECT_EQ(SolutionCounter(Puzzle({"AA."})).CountSolutions(10).solutions, 0u);
    EXPECT_EQ(SolutionCounter(Puzzle({".A.", "B.B", ".A."})).CountSolutions(10).solutions, 0u);
    // Corner to corner over an open 3 x 3 through all nine cells: two Hamiltonian paths.
    EXPECT_EQ(SolutionCounter(Puzzle({"..A", "...", "A.."})).CountSolutions(10).solutions, 2u);
    // No pair at all on usable cells: nothing covers them.
    EXPECT_EQ(SolutionCounter(Puzzle({"..", ".."})).CountSolutions(10).solutions, 0u);
}

TEST(SolutionCounter, CountStopsAtTheCap)
{
    // Corner to corner over an open 5 x 5: 104 ways through every cell.
    const LinkPuzzle open = Puzzle({"A....", ".....", ".....", ".....", "....A"});
    const std::uint64_t all = SolutionCounter(open).CountSolutions(1'000'000'000).solutions;
    ASSERT_EQ(all, 104u);
    EXPECT_EQ(SolutionCounter(open).CountSolutions(2).solutions, 2u);
    EXPECT_EQ(SolutionCounter(open).CountSolutions(100).solutions, 100u);
}

// Random small boards, wide and tall, with holes and up to four pairs, against enumeration.
TEST(SolutionCounter, CountsMatchEnumerationOnRandomBoards)
{
    std::mt19937 random(7);
    int solvable = 0;
    for (int round = 0; round < 400; ++round) {
        LinkPuzzle puzzle;
        puzzle.width = 1 + static_cast<int>(random() % 5);
        puzzle.height = 1 + static_cast<int>(random() % 4);
        puzzle.hole.assign(static_cast<std::size_t>(puzzle.cellCount()), 0);
        std::vector<int> free;
        for (int c = 0; c < puzzle.cellCount(); ++c) {
            if (random() % 6 == 0)
                puzzle.hole[static_cast<std::size_t>(c)] = 1;
            else
                free.push_back(c);
        }
        std::shuffle(free.begin(), free.end(), random);
        const int pairs = std::min<int>(static_cast<int>(free.size()) / 2, 1 + static_cast<int>(random() % 4));
        for (int k = 0; k < pairs; ++k)
            puzzle.pairs.push_back({free[static_cast<std::size_t>(2 * k)], free[static_cast<std::size_t>(2 * k + 1)]});
        const auto all = AllSolutions(puzzle);
        SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(puzzle.width) + " x " + std::to_string(puzzle.height));
        const SolutionCounter counter(puzzle);
        ASSERT_EQ(counter.CountSolutions(1'000'000).solutions, all.size());
        const SolutionCounter::Solved solved = counter.Solve();
        ASSERT_EQ(solved.solutions, std::min<std::uint64_t>(all.size(), 2));
        if (!all.empty()) {
            ++solvable;
            ExpectSolves(puzzle, solved.lines);
        }
        if (all.size() >= 2) {
            // The named cell is not the same in every solution.
            ASSERT_TRUE(solved.differingCell);
            const auto cell = static_cast<std::size_t>(*solved.differingCell);
            std::set<int> owners;
            for (const auto& solution : all)
                owners.insert(solution[cell]);
            const bool samePairEverywhere = owners.size() == 1;
            if (samePairEverywhere) {
                // Then its line runs differently: all solutions cannot share one owner map.
                std::set<std::vector<int>> maps(all.begin(), all.end());
                EXPECT_LT(maps.size(), all.size());
            }
        }
    }
    EXPECT_GT(solvable, 40);
}

// A wide board is swept along its short side; the count is the same as on its transpose.
TEST(SolutionCounter, WideAndTallBoardsAgree)
{
    const LinkPuzzle wide = Puzzle({"A.B.C.", "......", "A.B.C."});
    const LinkPuzzle tall = Puzzle({"AA", "..", "BB", "..", "CC", ".."});
    EXPECT_EQ(SolutionCounter(wide).CountSolutions(1000).solutions, AllSolutions(wide).size());
    EXPECT_EQ(SolutionCounter(tall).CountSolutions(1000).solutions, AllSolutions(tall).size());
}

// Faulty drafts give no solution rather than a wrong one.
TEST(SolutionCounter, MalformedPairsHaveNoSolution)
{
    LinkPuzzle puzzle = Puzzle({"A..A"});
    puzzle.pairs.push_back({0, 1}); // a second pair on a token cell of the first
    EXPECT_EQ(SolutionCounter(puzzle).CountSolutions(10).solutions, 0u);
    puzzle.pairs = {{0, -1}};
    EXPECT_EQ(SolutionCounter(puzzle).Solve().solutions, 0u);
}

// A state limit too small for the board gives up instead of answering.
TEST(SolutionCounter, StateLimitGivesUp)
{
    const LinkPuzzle open = Puzzle({"A.....", "......", "......", "......", "......", ".....A"});
    EXPECT_FALSE(SolutionCounter(open, 3).CountSolutions(2).complete);
    EXPECT_FALSE(SolutionCounter(open, 3).Solve().complete);
}

// An open board far beyond counting is given up within the memory bound, not after filling
// the machine's memory: Solve keeps every frontier for the way back.
TEST(SolutionCounter, AnOpenBoardTooLargeToCountIsGivenUpWithinTheMemoryBound)
{
    LinkPuzzle open;
    open.width = 30;
    open.height = 30;
    open.hole.assign(900, 0);
    open.pairs = {{open.Index(0, 0), open.Index(29, 29)}, {open.Index(0, 29), open.Index(29, 0)}};
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    EXPECT_FALSE(SolutionCounter(open).Solve().complete);
    EXPECT_FALSE(SolutionCounter(open).CountSolutions(2).complete);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
#ifndef __SANITIZE_ADDRESS__
    // ru_maxrss is the peak in kilobytes; the tables grow by doubling, so allow twice the bound.
    // (Under AddressSanitizer freed blocks wait in its quarantine, so the peak is not ours.)
    EXPECT_LE(after.ru_maxrss - before.ru_maxrss, static_cast<long>(2 * SolutionCounter::kMemoryLimit / 1024));
#endif
}

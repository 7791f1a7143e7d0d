// Counts the solutions of a level exactly: every usable cell covered, each line joining its
// own pair's two tokens, no two lines sharing a cell.
//
// A frontier dynamic programme sweeps the cells row by row along the board's shorter side. Its
// state is the set of line pieces that cross the boundary between the cells already decided
// and the rest: for each crossing, whether a line passes and either the pair it already
// reaches or which other crossing the same loose piece comes back through. Counts saturate at
// a cap, so "is it unique?" costs no more than counting to 2.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "solver/LinkPuzzle.h"

class SolutionCounter {
public:
    // A board whose frontier would hold more states than this is given up (complete false).
    static constexpr std::size_t kDefaultStateLimit = 4'000'000;
    // A board whose frontiers would take more memory than this is given up too (Solve keeps
    // every frontier for the way back, a count only two).
    static constexpr std::size_t kMemoryLimit = std::size_t{64} << 20;

    explicit SolutionCounter(const LinkPuzzle& puzzle, std::size_t stateLimit = kDefaultStateLimit);

    struct Count {
        // min(number of solutions, cap).
        std::uint64_t solutions = 0;
        // False when the state limit stopped the count; solutions then means nothing.
        bool complete = true;
    };
    Count CountSolutions(std::uint64_t cap) const;

    struct Solved {
        // min(number of solutions, 2).
        std::uint64_t solutions = 0;
        bool complete = true;
        // Each pair's line, token a first, in the first solution found; empty without one.
        std::vector<std::vector<int>> lines;
        // With two solutions or more: a cell that two of them cover with different pairs, or,
        // when they share every cell's pair, a cell whose line runs differently.
        std::optional<int> differingCell;
    };
    // Counts to 2 and brings out up to two solutions.
    Solved Solve() const;

private:
    LinkPuzzle puzzle_;
    std::size_t stateLimit_;
};

// Solves a level the way a person does, to rate how hard it is.
//
// Simple rules run until they stop:
// - a cell has exactly two line sides (a token one): when only that many are still possible,
//   they are all taken, and once it has them the rest are ruled out;
// - a line side joins two cells of one pair, so their possible pairs narrow to what both allow,
//   and a side between cells that share no possible pair is ruled out;
// - a side that would close a line on itself is ruled out;
// - a pair can only run through cells it reaches from its tokens; a cell that no pair can
//   reach, like a region that no pair can fill, is a contradiction.
// When they stop short of the solution, a deeper step tries one undecided side each way and
// keeps the way that does not lead to a contradiction through the simple rules.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/LinkGraph.h"
#include "solver/LinkPuzzle.h"

class DeductionSolver {
public:
    static constexpr int kMaxPairs = LinkGraph::kMaxPairs;

    explicit DeductionSolver(const LinkPuzzle& puzzle);

    struct Rating {
        // Whether the deductions decided every cell's line.
        bool solved = false;
        // Deeper steps needed: sides decided by trying them each way.
        int deepSteps = 0;
        // Rounds of the simple rules over the whole solve, a finer measure among equals.
        int rounds = 0;

        // Decided by the simple rules alone, before the first move.
        bool simpleOnly() const { return solved && deepSteps == 0; }
        // Higher is harder: the deeper steps, and far above them a level these rules cannot finish.
        int score() const { return solved ? deepSteps : 1000 + deepSteps; }
    };
    Rating Rate() const;
    // The simple rules alone: cheaper than Rate when only that is asked.
    bool DecidedBySimpleRules() const;

private:
    using enum LinkGraph::Known;
    using State = LinkGraph::State;
    // The simple rules until nothing changes; false on a contradiction.
    bool Propagate(State& state, int& rounds) const;
    bool Solved(const State& state) const;

    LinkPuzzle puzzle_;
    LinkGraph graph_;
};

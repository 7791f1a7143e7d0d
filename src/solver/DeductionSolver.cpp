/*
 * Solves a link puzzle by deduction and measures how much of it was needed. Propagate applies the
 * rules to a State until nothing changes, or returns false on a contradiction; true means only
 * that none was found, so Solved must still check for unknown sides. DecidedBySimpleRules stops
 * there, while Rate goes on by trying single sides on a copy of the state.
 */
#include "solver/DeductionSolver.h"

DeductionSolver::DeductionSolver(const LinkPuzzle& puzzle) : puzzle_(puzzle), graph_(puzzle) {}

bool DeductionSolver::Propagate(State& state, int& rounds) const
{
    const int cells = puzzle_.cellCount();
    for (;;) {
        ++rounds;
        bool changed = false;
        // A cell with as many possible sides as it needs takes them all; one with all it
        // needs rules out the rest.
        for (int c = 0; c < cells; ++c) {
            const int need = graph_.need[static_cast<std::size_t>(c)];
            if (need == 0)
                continue;
            int on = 0;
            int unknown = 0;
            const LinkGraph::Sides& sides = graph_.sidesOf[static_cast<std::size_t>(c)];
            for (int i = 0; i < sides.count; ++i) {
                on += state.side[static_cast<std::size_t>(sides.edge[i])] == kOn;
                unknown += state.side[static_cast<std::size_t>(sides.edge[i])] == kUnknown;
            }
            // Too many sides on, or too few left to reach the need, is a contradiction.
            if (on > need || on + unknown < need)
                return false;
            // With a need of 2, one side on and one unknown turns the unknown on; two on and one
            // unknown turns it off.
            if (unknown > 0 && (on == need || on + unknown == need)) {
                const std::uint8_t decided = on == need ? kOff : kOn;
                for (int i = 0; i < sides.count; ++i) {
                    if (state.side[static_cast<std::size_t>(sides.edge[i])] == kUnknown)
                        state.side[static_cast<std::size_t>(sides.edge[i])] = decided;
                }
                changed = true;
            }
        }
        if (graph_.ShareSides(state.side, state.pairs, changed) >= 0)
            return false;
        // The later rules cost more, so they wait until the earlier ones find nothing new.
        if (changed)
            continue;
        LinePieces pieces(static_cast<std::size_t>(cells));
        if (graph_.RuleOutLoops(state.side, pieces, changed) >= 0)
            return false;
        if (changed)
            continue;
        // Each pair runs only through cells it can reach from its token a, and must reach b.
        std::vector<int> queue;
        std::vector<std::uint8_t> reached(static_cast<std::size_t>(cells));
        for (std::size_t k = 0; k < puzzle_.pairs.size(); ++k) {
            // Each pair has one bit of a 64-bit mask, so k must stay below 64.
            const std::uint64_t bit = 1ull << k;
            graph_.Reach(state, static_cast<int>(k), puzzle_.pairs[k].a, reached, queue);
            if (!reached[static_cast<std::size_t>(puzzle_.pairs[k].b)])
                return false;
            for (int c = 0; c < cells; ++c) {
                std::uint64_t& p = state.pairs[static_cast<std::size_t>(c)];
                if ((p & bit) && !reached[static_cast<std::size_t>(c)]) {
                    p &= ~bit;
                    // A cell that has lost its last possible pair cannot be filled.
                    if (p == 0)
                        return false;
                    changed = true;
                }
            }
        }
        if (!changed)
            return true;
    }
}

bool DeductionSolver::Solved(const State& state) const
{
    for (const std::uint8_t side : state.side) {
        if (side == kUnknown)
            return false;
    }
    return true;
}

bool DeductionSolver::DecidedBySimpleRules() const
{
    if (!graph_.usable)
        return false;
    State state = graph_.Start();
    int rounds = 0;
    return Propagate(state, rounds) && Solved(state);
}

DeductionSolver::Rating DeductionSolver::Rate() const
{
    Rating rating;
    State state = graph_.Start();
    if (!graph_.usable || !Propagate(state, rating.rounds))
        return rating;
    State trial;
    while (!Solved(state)) {
        bool progressed = false;
        for (std::size_t e = 0; e < graph_.edges.size(); ++e) {
            if (state.side[e] != kUnknown)
                continue;
            for (const std::uint8_t tried : {kOn, kOff}) {
                trial = state;
                trial.side[e] = tried;
                // Only rounds spent on the real state count towards the rating, not those of
                // trials.
                int ignored = 0;
                if (Propagate(trial, ignored))
                    continue;
                // That way fails, so the side goes the other way.
                state.side[e] = tried == kOn ? kOff : kOn;
                ++rating.deepSteps;
                // If the opposite value fails too, the puzzle has no solution, and Rate returns
                // before solved is set.
                if (!Propagate(state, rating.rounds))
                    return rating;
                progressed = true;
                break;
            }
        }
        // A whole pass in which neither value of any unknown side failed means that one-side
        // trials can decide nothing more.
        if (!progressed)
            return rating;
    }
    rating.solved = true;
    return rating;
}

#include "solver/DeductionSolver.h"

#include <numeric>

namespace {

// Line pieces joined so far, to tell a side that would close a loop.
class Pieces {
public:
    explicit Pieces(std::size_t cells) : parent_(cells) { std::iota(parent_.begin(), parent_.end(), 0); }
    int Find(int c)
    {
        while (parent_[static_cast<std::size_t>(c)] != c)
            c = parent_[static_cast<std::size_t>(c)] = parent_[static_cast<std::size_t>(parent_[static_cast<std::size_t>(c)])];
        return c;
    }
    // False when a and b were one piece already.
    bool Join(int a, int b)
    {
        a = Find(a);
        b = Find(b);
        if (a == b)
            return false;
        parent_[static_cast<std::size_t>(a)] = b;
        return true;
    }

private:
    std::vector<int> parent_;
};

} // namespace

DeductionSolver::DeductionSolver(const LinkPuzzle& puzzle) : puzzle_(puzzle)
{
    const auto cells = static_cast<std::size_t>(puzzle.cellCount());
    const int pairs = static_cast<int>(puzzle.pairs.size());
    usable_ = puzzle.wellFormed() && pairs <= kMaxPairs;
    sidesOf_.resize(cells);
    need_.assign(cells, 0);
    startPairs_.assign(cells, 0);
    if (!usable_)
        return;
    const std::uint64_t all = pairs == kMaxPairs ? ~0ull : (1ull << pairs) - 1;
    for (int c = 0; c < puzzle.cellCount(); ++c) {
        if (puzzle.usable(c)) {
            need_[static_cast<std::size_t>(c)] = 2;
            startPairs_[static_cast<std::size_t>(c)] = all;
        }
    }
    for (int k = 0; k < pairs; ++k) {
        for (const int token : {puzzle.pairs[static_cast<std::size_t>(k)].a, puzzle.pairs[static_cast<std::size_t>(k)].b}) {
            need_[static_cast<std::size_t>(token)] = 1;
            startPairs_[static_cast<std::size_t>(token)] = 1ull << k;
        }
    }
    const auto join = [&](int a, int b) {
        sidesOf_[static_cast<std::size_t>(a)].push_back(static_cast<int>(edges_.size()));
        sidesOf_[static_cast<std::size_t>(b)].push_back(static_cast<int>(edges_.size()));
        edges_.push_back({a, b});
    };
    for (int y = 0; y < puzzle.height; ++y) {
        for (int x = 0; x < puzzle.width; ++x) {
            const int c = puzzle.Index(x, y);
            if (!puzzle.usable(c))
                continue;
            if (x + 1 < puzzle.width && puzzle.usable(c + 1))
                join(c, c + 1);
            if (y + 1 < puzzle.height && puzzle.usable(c + puzzle.width))
                join(c, c + puzzle.width);
        }
    }
}

DeductionSolver::State DeductionSolver::Start() const { return {std::vector<std::uint8_t>(edges_.size(), kUnknown), startPairs_}; }

bool DeductionSolver::Propagate(State& state, int& rounds) const
{
    const int cells = puzzle_.cellCount();
    for (;;) {
        ++rounds;
        bool changed = false;
        // A cell with as many possible sides as it needs takes them all; one with all it
        // needs rules out the rest.
        for (int c = 0; c < cells; ++c) {
            const int need = need_[static_cast<std::size_t>(c)];
            if (need == 0)
                continue;
            int on = 0;
            int unknown = 0;
            for (const int e : sidesOf_[static_cast<std::size_t>(c)]) {
                on += state.side[static_cast<std::size_t>(e)] == kOn;
                unknown += state.side[static_cast<std::size_t>(e)] == kUnknown;
            }
            if (on > need || on + unknown < need)
                return false;
            if (unknown > 0 && (on == need || on + unknown == need)) {
                const std::uint8_t decided = on == need ? kOff : kOn;
                for (const int e : sidesOf_[static_cast<std::size_t>(c)]) {
                    if (state.side[static_cast<std::size_t>(e)] == kUnknown)
                        state.side[static_cast<std::size_t>(e)] = decided;
                }
                changed = true;
            }
        }
        // The two cells of a line side belong to one pair.
        for (std::size_t e = 0; e < edges_.size(); ++e) {
            if (state.side[e] == kOff)
                continue;
            std::uint64_t& a = state.pairs[static_cast<std::size_t>(edges_[e].a)];
            std::uint64_t& b = state.pairs[static_cast<std::size_t>(edges_[e].b)];
            const std::uint64_t both = a & b;
            if (state.side[e] == kOn) {
                if (both == 0)
                    return false;
                if (a != both || b != both) {
                    a = b = both;
                    changed = true;
                }
            } else if (both == 0) {
                state.side[e] = kOff;
                changed = true;
            }
        }
        if (changed)
            continue;
        // A side between two cells of one piece would close a loop.
        Pieces pieces(static_cast<std::size_t>(cells));
        for (std::size_t e = 0; e < edges_.size(); ++e) {
            if (state.side[e] == kOn && !pieces.Join(edges_[e].a, edges_[e].b))
                return false;
        }
        for (std::size_t e = 0; e < edges_.size(); ++e) {
            if (state.side[e] == kUnknown && pieces.Find(edges_[e].a) == pieces.Find(edges_[e].b)) {
                state.side[e] = kOff;
                changed = true;
            }
        }
        if (changed)
            continue;
        // Each pair runs only through cells it can reach from its token a, and must reach b.
        std::vector<int> queue;
        std::vector<std::uint8_t> reached(static_cast<std::size_t>(cells));
        for (std::size_t k = 0; k < puzzle_.pairs.size(); ++k) {
            const std::uint64_t bit = 1ull << k;
            std::fill(reached.begin(), reached.end(), 0);
            queue.assign(1, puzzle_.pairs[k].a);
            reached[static_cast<std::size_t>(puzzle_.pairs[k].a)] = 1;
            for (std::size_t q = 0; q < queue.size(); ++q) {
                const int c = queue[q];
                for (const int e : sidesOf_[static_cast<std::size_t>(c)]) {
                    if (state.side[static_cast<std::size_t>(e)] == kOff)
                        continue;
                    const int n = edges_[static_cast<std::size_t>(e)].a == c ? edges_[static_cast<std::size_t>(e)].b
                                                                             : edges_[static_cast<std::size_t>(e)].a;
                    if (!reached[static_cast<std::size_t>(n)] && (state.pairs[static_cast<std::size_t>(n)] & bit)) {
                        reached[static_cast<std::size_t>(n)] = 1;
                        queue.push_back(n);
                    }
                }
            }
            if (!reached[static_cast<std::size_t>(puzzle_.pairs[k].b)])
                return false;
            for (int c = 0; c < cells; ++c) {
                std::uint64_t& p = state.pairs[static_cast<std::size_t>(c)];
                if ((p & bit) && !reached[static_cast<std::size_t>(c)]) {
                    p &= ~bit;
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
    if (!usable_)
        return false;
    State state = Start();
    int rounds = 0;
    return Propagate(state, rounds) && Solved(state);
}

DeductionSolver::Rating DeductionSolver::Rate() const
{
    Rating rating;
    State state = Start();
    if (!usable_ || !Propagate(state, rating.rounds))
        return rating;
    State trial;
    while (!Solved(state)) {
        bool progressed = false;
        for (std::size_t e = 0; e < edges_.size(); ++e) {
            if (state.side[e] != kUnknown)
                continue;
            for (const std::uint8_t tried : {kOn, kOff}) {
                trial = state;
                trial.side[e] = tried;
                int ignored = 0;
                if (Propagate(trial, ignored))
                    continue;
                // That way fails, so the side goes the other way.
                state.side[e] = tried == kOn ? kOff : kOn;
                ++rating.deepSteps;
                if (!Propagate(state, rating.rounds))
                    return rating;
                progressed = true;
                break;
            }
        }
        if (!progressed)
            return rating;
    }
    rating.solved = true;
    return rating;
}

#include "solver/TechniqueSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>

namespace {

struct TechniqueInfo {
    Technique technique;
    int rung;
    std::string_view name;
};

constexpr std::array<TechniqueInfo, 10> kTechniques{{
    {Technique::TokenOneWay, 1, "token-one-way"},
    {Technique::EndOneWay, 1, "end-one-way"},
    {Technique::NarrowCell, 1, "narrow-cell"},
    {Technique::OnlyOneReaches, 2, "only-one-reaches"},
    {Technique::OutOfReach, 2, "out-of-reach"},
    {Technique::Gap, 3, "gap"},
    {Technique::OnlyOneFits, 3, "only-one-fits"},
    {Technique::Pocket, 3, "pocket"},
    {Technique::Contradiction, 4, "contradiction"},
    {Technique::LookAhead, 5, "look-ahead"},
}};

const TechniqueInfo& InfoOf(Technique technique) { return kTechniques[static_cast<std::size_t>(technique)]; }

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

bool Single(std::uint64_t mask) { return mask != 0 && (mask & (mask - 1)) == 0; }
int BitIndex(std::uint64_t mask) { return std::countr_zero(mask); }

void AddUnique(std::vector<int>& cells, int cell)
{
    if (std::find(cells.begin(), cells.end(), cell) == cells.end())
        cells.push_back(cell);
}

} // namespace

static_assert(kTechniques[static_cast<std::size_t>(Technique::LookAhead)].technique == Technique::LookAhead &&
              kTechniques[static_cast<std::size_t>(Technique::Pocket)].technique == Technique::Pocket);

int Rung(Technique technique) { return InfoOf(technique).rung; }
std::string_view TechniqueName(Technique technique) { return InfoOf(technique).name; }

TechniqueBand BandOf(const TechniqueRating& rating)
{
    // Contradiction steps past this many make a level hard.
    constexpr int kMediumContradictions = 4;
    if (!rating.solved)
        return TechniqueBand::Unsolved;
    if (rating.hardest <= Rung(Technique::TokenOneWay))
        return TechniqueBand::Forced;
    if (rating.hardest < Rung(Technique::Contradiction))
        return TechniqueBand::Easy;
    if (rating.hardest == Rung(Technique::Contradiction) && rating.stepsAtHardest <= kMediumContradictions)
        return TechniqueBand::Medium;
    return TechniqueBand::Hard;
}

std::string_view BandName(TechniqueBand band)
{
    switch (band) {
    case TechniqueBand::Forced: return "forced";
    case TechniqueBand::Easy: return "easy";
    case TechniqueBand::Medium: return "medium";
    case TechniqueBand::Hard: return "hard";
    case TechniqueBand::Unsolved: break;
    }
    return "unsolved";
}

TechniqueSolver::TechniqueSolver(const LinkPuzzle& puzzle) : puzzle_(puzzle)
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
        for (const int c : {a, b}) {
            Sides& s = sidesOf_[static_cast<std::size_t>(c)];
            s.edge[s.count++] = static_cast<int>(edges_.size());
        }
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

TechniqueSolver::State TechniqueSolver::Start() const { return {std::vector<std::uint8_t>(edges_.size(), kUnknown), startPairs_}; }

int TechniqueSolver::Other(int edge, int cell) const
{
    const Edge& e = edges_[static_cast<std::size_t>(edge)];
    return e.a == cell ? e.b : e.a;
}

int TechniqueSolver::EdgeBetween(int a, int b) const
{
    if (a < 0 || a >= puzzle_.cellCount() || b < 0 || b >= puzzle_.cellCount())
        return -1;
    const Sides& s = sidesOf_[static_cast<std::size_t>(a)];
    for (int i = 0; i < s.count; ++i) {
        if (Other(s.edge[i], a) == b)
            return s.edge[i];
    }
    return -1;
}

bool TechniqueSolver::Empty(const State& state, int cell) const
{
    const Sides& s = sidesOf_[static_cast<std::size_t>(cell)];
    for (int i = 0; i < s.count; ++i) {
        if (state.side[static_cast<std::size_t>(s.edge[i])] == kOn)
            return false;
    }
    return true;
}

std::vector<int> TechniqueSolver::Around(const std::vector<int>& set) const
{
    std::vector<int> ring;
    for (const int c : set) {
        const Sides& s = sidesOf_[static_cast<std::size_t>(c)];
        for (int i = 0; i < s.count; ++i) {
            const int n = Other(s.edge[i], c);
            if (std::find(set.begin(), set.end(), n) == set.end())
                AddUnique(ring, n);
        }
    }
    return ring;
}

int TechniqueSolver::PairOf(const State& state, int cell) const
{
    const std::uint64_t mask = state.pairs[static_cast<std::size_t>(cell)];
    return Single(mask) ? BitIndex(mask) : -1;
}

bool TechniqueSolver::Settle(State& state, Conflict& conflict) const
{
    const int cells = puzzle_.cellCount();
    const auto fail = [&](Conflict::Kind kind, std::vector<int> where) {
        conflict = {kind, -1, std::move(where)};
        return false;
    };
    for (;;) {
        bool changed = false;
        for (int c = 0; c < cells; ++c) {
            const int need = need_[static_cast<std::size_t>(c)];
            if (need == 0)
                continue;
            const Sides& s = sidesOf_[static_cast<std::size_t>(c)];
            int on = 0;
            int unknown = 0;
            for (int i = 0; i < s.count; ++i) {
                on += state.side[static_cast<std::size_t>(s.edge[i])] == kOn;
                unknown += state.side[static_cast<std::size_t>(s.edge[i])] == kUnknown;
            }
            if (on > need)
                return fail(Conflict::Kind::Crowded, {c});
            if (on + unknown < need) {
                if (need == 1 || on == 1) {
                    fail(need == 1 ? Conflict::Kind::WalledIn : Conflict::Kind::DeadEnd, {c});
                    conflict.pair = PairOf(state, c);
                    return false;
                }
                // The empty pocket around the cell, through the sides still open.
                fail(Conflict::Kind::Unfillable, {c});
                for (std::size_t q = 0; q < conflict.cells.size(); ++q) {
                    const Sides& around = sidesOf_[static_cast<std::size_t>(conflict.cells[q])];
                    for (int i = 0; i < around.count; ++i) {
                        const int n = Other(around.edge[i], conflict.cells[q]);
                        if (state.side[static_cast<std::size_t>(around.edge[i])] == kUnknown && need_[static_cast<std::size_t>(n)] == 2 && Empty(state, n))
                            AddUnique(conflict.cells, n);
                    }
                }
                return false;
            }
            if (on == need && unknown > 0) {
                for (int i = 0; i < s.count; ++i) {
                    if (state.side[static_cast<std::size_t>(s.edge[i])] == kUnknown)
                        state.side[static_cast<std::size_t>(s.edge[i])] = kOff;
                }
                changed = true;
            }
        }
        for (std::size_t e = 0; e < edges_.size(); ++e) {
            if (state.side[e] == kOff)
                continue;
            std::uint64_t& a = state.pairs[static_cast<std::size_t>(edges_[e].a)];
            std::uint64_t& b = state.pairs[static_cast<std::size_t>(edges_[e].b)];
            const std::uint64_t both = a & b;
            if (state.side[e] == kOn) {
                if (both == 0)
                    return fail(Conflict::Kind::LinesMeet, {edges_[e].a, edges_[e].b});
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
        Pieces pieces(static_cast<std::size_t>(cells));
        for (std::size_t e = 0; e < edges_.size(); ++e) {
            if (state.side[e] == kOn && !pieces.Join(edges_[e].a, edges_[e].b))
                return fail(Conflict::Kind::Loop, {edges_[e].a, edges_[e].b});
        }
        for (std::size_t e = 0; e < edges_.size(); ++e) {
            if (state.side[e] == kUnknown && pieces.Find(edges_[e].a) == pieces.Find(edges_[e].b)) {
                state.side[e] = kOff;
                changed = true;
            }
        }
        // A joined pair takes no other cell.
        for (std::size_t k = 0; k < puzzle_.pairs.size(); ++k) {
            const int line = pieces.Find(puzzle_.pairs[k].a);
            if (line != pieces.Find(puzzle_.pairs[k].b))
                continue;
            for (int c = 0; c < cells; ++c) {
                std::uint64_t& mask = state.pairs[static_cast<std::size_t>(c)];
                if ((mask & (1ull << k)) && pieces.Find(c) != line) {
                    mask &= ~(1ull << k);
                    if (mask == 0)
                        return fail(Conflict::Kind::Unreachable, {c});
                    changed = true;
                }
            }
        }
        if (!changed)
            return true;
    }
}

TechniqueSolver::Found TechniqueSolver::Forced(State& state, TechniqueStep* step) const
{
    const int cells = puzzle_.cellCount();
    // Which technique a cell with only the sides it needs left shows, or none.
    const auto kindOf = [&](int c, int& on) -> int {
        const int need = need_[static_cast<std::size_t>(c)];
        if (need == 0)
            return -1;
        const Sides& s = sidesOf_[static_cast<std::size_t>(c)];
        on = 0;
        int unknown = 0;
        for (int i = 0; i < s.count; ++i) {
            on += state.side[static_cast<std::size_t>(s.edge[i])] == kOn;
            unknown += state.side[static_cast<std::size_t>(s.edge[i])] == kUnknown;
        }
        if (unknown == 0 || on + unknown != need)
            return -1;
        if (need == 1)
            return static_cast<int>(Technique::TokenOneWay);
        return static_cast<int>(on == 1 ? Technique::EndOneWay : Technique::NarrowCell);
    };
    const auto take = [&](int c) {
        const Sides& s = sidesOf_[static_cast<std::size_t>(c)];
        for (int i = 0; i < s.count; ++i) {
            std::uint8_t& side = state.side[static_cast<std::size_t>(s.edge[i])];
            if (side == kUnknown) {
                side = kOn;
                if (step)
                    step->sides.push_back({c, Other(s.edge[i], c), true});
            }
        }
    };
    if (!step) {
        bool changed = false;
        for (int c = 0; c < cells; ++c) {
            int on = 0;
            if (kindOf(c, on) >= 0) {
                take(c);
                changed = true;
            }
        }
        return changed ? Found::Changed : Found::Nothing;
    }
    // A line end already drawn from a token first: that is where a player looks.
    for (const Technique wanted : {Technique::TokenOneWay, Technique::EndOneWay, Technique::NarrowCell}) {
        for (int c = 0; c < cells; ++c) {
            int on = 0;
            if (kindOf(c, on) != static_cast<int>(wanted))
                continue;
            step->technique = wanted;
            step->pair = PairOf(state, c);
            const Sides& s = sidesOf_[static_cast<std::size_t>(c)];
            step->reason.push_back(c);
            for (int i = 0; i < s.count; ++i) {
                if (state.side[static_cast<std::size_t>(s.edge[i])] == kOff)
                    step->reason.push_back(Other(s.edge[i], c));
            }
            take(c);
            if (wanted == Technique::NarrowCell)
                step->cells.push_back(c);
            for (const SideDecision& d : step->sides)
                step->cells.push_back(d.b);
            return Found::Changed;
        }
    }
    return Found::Nothing;
}

TechniqueSolver::Found TechniqueSolver::Reach(State& state, TechniqueStep* step, Conflict& conflict) const
{
    const int cells = puzzle_.cellCount();
    const auto pairs = puzzle_.pairs.size();
    // Which pairs can reach each cell from their token a.
    std::vector<std::uint64_t> reached(static_cast<std::size_t>(cells), 0);
    std::vector<int> queue;
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(cells));
    for (std::size_t k = 0; k < pairs; ++k) {
        const std::uint64_t bit = 1ull << k;
        std::fill(seen.begin(), seen.end(), 0);
        queue.assign(1, puzzle_.pairs[k].a);
        seen[static_cast<std::size_t>(puzzle_.pairs[k].a)] = 1;
        for (std::size_t q = 0; q < queue.size(); ++q) {
            const int c = queue[q];
            reached[static_cast<std::size_t>(c)] |= bit;
            const Sides& s = sidesOf_[static_cast<std::size_t>(c)];
            for (int i = 0; i < s.count; ++i) {
                if (state.side[static_cast<std::size_t>(s.edge[i])] == kOff)
                    continue;
                const int n = Other(s.edge[i], c);
                if (!seen[static_cast<std::size_t>(n)] && (state.pairs[static_cast<std::size_t>(n)] & bit)) {
                    seen[static_cast<std::size_t>(n)] = 1;
                    queue.push_back(n);
                }
            }
        }
        if (!seen[static_cast<std::size_t>(puzzle_.pairs[k].b)]) {
            conflict = {Conflict::Kind::TokensCut, static_cast<int>(k), {puzzle_.pairs[k].a, puzzle_.pairs[k].b}};
            return Found::Failed;
        }
    }
    // Cells no pair reaches, as one region each.
    for (int c = 0; c < cells; ++c) {
        if (need_[static_cast<std::size_t>(c)] == 0 || (state.pairs[static_cast<std::size_t>(c)] & reached[static_cast<std::size_t>(c)]))
            continue;
        conflict = {Conflict::Kind::Unreachable, -1, {c}};
        for (std::size_t q = 0; q < conflict.cells.size(); ++q) {
            const int at = conflict.cells[q];
            const Sides& s = sidesOf_[static_cast<std::size_t>(at)];
            for (int i = 0; i < s.count; ++i) {
                const int n = Other(s.edge[i], at);
                if (!(state.pairs[static_cast<std::size_t>(n)] & reached[static_cast<std::size_t>(n)]))
                    AddUnique(conflict.cells, n);
            }
        }
        return Found::Failed;
    }
    if (!step) {
        bool changed = false;
        for (int c = 0; c < cells; ++c) {
            std::uint64_t& mask = state.pairs[static_cast<std::size_t>(c)];
            if (need_[static_cast<std::size_t>(c)] > 0 && (mask & reached[static_cast<std::size_t>(c)]) != mask) {
                mask &= reached[static_cast<std::size_t>(c)];
                changed = true;
            }
        }
        return changed ? Found::Changed : Found::Nothing;
    }
    // Cells that only one pair can reach first: they decide a colour.
    for (int c = 0; c < cells; ++c) {
        const std::uint64_t mask = state.pairs[static_cast<std::size_t>(c)];
        const std::uint64_t left = mask & reached[static_cast<std::size_t>(c)];
        if (need_[static_cast<std::size_t>(c)] == 0 || Single(mask) || !Single(left))
            continue;
        step->technique = Technique::OnlyOneReaches;
        step->pair = BitIndex(left);
        for (int d = c; d < cells; ++d) {
            std::uint64_t& other = state.pairs[static_cast<std::size_t>(d)];
            if (need_[static_cast<std::size_t>(d)] > 0 && !Single(other) && (other & reached[static_cast<std::size_t>(d)]) == left) {
                other = left;
                step->cells.push_back(d);
            }
        }
        step->reason = Around(step->cells);
        return Found::Changed;
    }
    for (std::size_t k = 0; k < pairs; ++k) {
        const std::uint64_t bit = 1ull << k;
        for (int c = 0; c < cells; ++c) {
            std::uint64_t& mask = state.pairs[static_cast<std::size_t>(c)];
            if ((mask & bit) && !(reached[static_cast<std::size_t>(c)] & bit)) {
                mask &= ~bit;
                step->cells.push_back(c);
            }
        }
        if (step->cells.empty())
            continue;
        step->technique = Technique::OutOfReach;
        step->pair = static_cast<int>(k);
        // What walls the pair out: the cells around that it cannot pass.
        for (const int c : Around(step->cells)) {
            if (!(state.pairs[static_cast<std::size_t>(c)] & bit))
                step->reason.push_back(c);
        }
        return Found::Changed;
    }
    return Found::Nothing;
}

bool TechniqueSolver::Blocks(const State& state, std::size_t pair, Walk& walk) const
{
    const int cells = puzzle_.cellCount();
    const std::uint64_t bit = 1ull << pair;
    const int a = puzzle_.pairs[pair].a;
    const int b = puzzle_.pairs[pair].b;
    walk.order.assign(static_cast<std::size_t>(cells), -1);
    walk.low.resize(static_cast<std::size_t>(cells));
    walk.last.resize(static_cast<std::size_t>(cells));
    walk.parent.resize(static_cast<std::size_t>(cells));
    walk.byOrder.clear();
    walk.cut.assign(static_cast<std::size_t>(cells), 0);
    walk.alley.assign(static_cast<std::size_t>(cells), 0);
    std::vector<int>& order = walk.order;
    std::vector<int>& low = walk.low;
    struct Frame {
        int cell;
        int next;
    };
    std::vector<Frame> stack;
    // A depth-first walk from token a over the cells the pair may use. Below a cell hangs a
    // block of cells that every way out of passes that cell: with b in it, the cell separates
    // the tokens; without, the line could go in but never out.
    order[static_cast<std::size_t>(a)] = low[static_cast<std::size_t>(a)] = 0;
    walk.byOrder.push_back(a);
    walk.parent[static_cast<std::size_t>(a)] = -1;
    stack.assign(1, {a, 0});
    std::vector<int> pending;
    while (!stack.empty()) {
        Frame& f = stack.back();
        const Sides& s = sidesOf_[static_cast<std::size_t>(f.cell)];
        if (f.next < s.count) {
            const int e = s.edge[f.next++];
            if (state.side[static_cast<std::size_t>(e)] == kOff)
                continue;
            const int n = Other(e, f.cell);
            if (!(state.pairs[static_cast<std::size_t>(n)] & bit))
                continue;
            if (order[static_cast<std::size_t>(n)] < 0) {
                order[static_cast<std::size_t>(n)] = low[static_cast<std::size_t>(n)] = static_cast<int>(walk.byOrder.size());
                walk.byOrder.push_back(n);
                walk.parent[static_cast<std::size_t>(n)] = f.cell;
                stack.push_back({n, 0});
            } else if (n != walk.parent[static_cast<std::size_t>(f.cell)]) {
                low[static_cast<std::size_t>(f.cell)] = std::min(low[static_cast<std::size_t>(f.cell)], order[static_cast<std::size_t>(n)]);
            }
            continue;
        }
        const int done = f.cell;
        walk.last[static_cast<std::size_t>(done)] = static_cast<int>(walk.byOrder.size()) - 1;
        stack.pop_back();
        if (stack.empty())
            break;
        const int up = stack.back().cell;
        low[static_cast<std::size_t>(up)] = std::min(low[static_cast<std::size_t>(up)], low[static_cast<std::size_t>(done)]);
        if (low[static_cast<std::size_t>(done)] < order[static_cast<std::size_t>(up)])
            continue;
        const int ob = order[static_cast<std::size_t>(b)];
        if (ob >= order[static_cast<std::size_t>(done)] && ob <= walk.last[static_cast<std::size_t>(done)]) {
            if (up != a)
                walk.cut[static_cast<std::size_t>(up)] = 1;
        } else {
            for (int o = order[static_cast<std::size_t>(done)]; o <= walk.last[static_cast<std::size_t>(done)]; ++o)
                walk.alley[static_cast<std::size_t>(walk.byOrder[static_cast<std::size_t>(o)])] = 1;
        }
    }
    return order[static_cast<std::size_t>(b)] >= 0;
}

TechniqueSolver::Found TechniqueSolver::Gaps(State& state, TechniqueStep* step, Conflict& conflict) const
{
    Walk walk;
    bool changed = false;
    for (std::size_t k = 0; k < puzzle_.pairs.size(); ++k) {
        const std::uint64_t bit = 1ull << k;
        // A pair whose tokens are cut apart is left to Reach, which names them.
        if (!Blocks(state, k, walk))
            continue;
        for (int c = 0; c < puzzle_.cellCount(); ++c) {
            if (!walk.cut[static_cast<std::size_t>(c)])
                continue;
            std::uint64_t& mask = state.pairs[static_cast<std::size_t>(c)];
            if (mask == bit)
                continue;
            if (!(mask & bit)) {
                conflict = {Conflict::Kind::SharedGap, static_cast<int>(k), {c}};
                return Found::Failed;
            }
            mask = bit;
            changed = true;
            if (step)
                step->cells.push_back(c);
        }
        if (step && !step->cells.empty()) {
            step->technique = Technique::Gap;
            step->pair = static_cast<int>(k);
            step->reason = {puzzle_.pairs[k].a, puzzle_.pairs[k].b};
            return Found::Changed;
        }
    }
    return changed ? Found::Changed : Found::Nothing;
}

TechniqueSolver::Found TechniqueSolver::Alleys(State& state, TechniqueStep* step, Conflict& conflict) const
{
    const int cells = puzzle_.cellCount();
    Walk walk;
    // The pairs each cell is a dead end for.
    std::vector<std::uint64_t> stuck(static_cast<std::size_t>(cells), 0);
    for (std::size_t k = 0; k < puzzle_.pairs.size(); ++k) {
        if (!Blocks(state, k, walk))
            continue;
        for (int c = 0; c < cells; ++c) {
            if (walk.alley[static_cast<std::size_t>(c)])
                stuck[static_cast<std::size_t>(c)] |= 1ull << k;
        }
    }
    for (int c = 0; c < cells; ++c) {
        const std::uint64_t mask = state.pairs[static_cast<std::size_t>(c)];
        if (need_[static_cast<std::size_t>(c)] > 0 && (mask & ~stuck[static_cast<std::size_t>(c)]) == 0) {
            conflict = {Conflict::Kind::Unreachable, -1, {c}};
            return Found::Failed;
        }
    }
    if (!step) {
        bool changed = false;
        for (int c = 0; c < cells; ++c) {
            std::uint64_t& mask = state.pairs[static_cast<std::size_t>(c)];
            changed = changed || (mask & stuck[static_cast<std::size_t>(c)]) != 0;
            mask &= ~stuck[static_cast<std::size_t>(c)];
        }
        return changed ? Found::Changed : Found::Nothing;
    }
    // Cells that only one pair can fill, any other being stuck in them, first: they decide a
    // colour.
    for (int c = 0; c < cells; ++c) {
        const std::uint64_t mask = state.pairs[static_cast<std::size_t>(c)];
        const std::uint64_t left = mask & ~stuck[static_cast<std::size_t>(c)];
        if (need_[static_cast<std::size_t>(c)] == 0 || Single(mask) || !Single(left))
            continue;
        step->technique = Technique::OnlyOneFits;
        step->pair = BitIndex(left);
        for (int d = c; d < cells; ++d) {
            std::uint64_t& other = state.pairs[static_cast<std::size_t>(d)];
            if (need_[static_cast<std::size_t>(d)] > 0 && !Single(other) && (other & ~stuck[static_cast<std::size_t>(d)]) == left) {
                other = left;
                step->cells.push_back(d);
            }
        }
        step->reason = Around(step->cells);
        return Found::Changed;
    }
    return Found::Nothing;
}

TechniqueSolver::Found TechniqueSolver::Pockets(State& state, TechniqueStep* step, Conflict& conflict) const
{
    const int cells = puzzle_.cellCount();
    const auto empty = [&](int c) { return need_[static_cast<std::size_t>(c)] == 2 && Empty(state, c); };
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(cells), 0);
    std::vector<int> pocket;
    std::vector<int> ways;
    bool changed = false;
    for (int start = 0; start < cells; ++start) {
        if (seen[static_cast<std::size_t>(start)] || !empty(start))
            continue;
        // The empty cells joined to this one by open sides, and the open sides out of them.
        pocket.assign(1, start);
        ways.clear();
        seen[static_cast<std::size_t>(start)] = 1;
        for (std::size_t q = 0; q < pocket.size(); ++q) {
            const Sides& s = sidesOf_[static_cast<std::size_t>(pocket[q])];
            for (int i = 0; i < s.count; ++i) {
                if (state.side[static_cast<std::size_t>(s.edge[i])] != kUnknown)
                    continue;
                const int n = Other(s.edge[i], pocket[q]);
                if (!empty(n))
                    ways.push_back(s.edge[i]);
                else if (!seen[static_cast<std::size_t>(n)]) {
                    seen[static_cast<std::size_t>(n)] = 1;
                    pocket.push_back(n);
                }
            }
        }
        // Lines pass through a pocket without a token in it, so they use its ways in pairs.
        if (ways.size() < 2) {
            conflict = {Conflict::Kind::Unfillable, -1, pocket};
            return Found::Failed;
        }
        if (ways.size() > 2 || pocket.size() < 2)
            continue;
        for (const int e : ways)
            state.side[static_cast<std::size_t>(e)] = kOn;
        changed = true;
        if (!step)
            continue;
        step->technique = Technique::Pocket;
        step->cells = pocket;
        for (const int e : ways) {
            const Edge& edge = edges_[static_cast<std::size_t>(e)];
            const bool inside = std::find(pocket.begin(), pocket.end(), edge.a) != pocket.end();
            step->sides.push_back({inside ? edge.b : edge.a, inside ? edge.a : edge.b, true});
        }
        // The pocket's walls: the cells around it that a line cannot come in from.
        for (const int c : pocket) {
            const Sides& s = sidesOf_[static_cast<std::size_t>(c)];
            for (int i = 0; i < s.count; ++i) {
                const int n = Other(s.edge[i], c);
                if (state.side[static_cast<std::size_t>(s.edge[i])] == kOff && std::find(pocket.begin(), pocket.end(), n) == pocket.end())
                    AddUnique(step->reason, n);
            }
        }
        return Found::Changed;
    }
    return changed ? Found::Changed : Found::Nothing;
}

bool TechniqueSolver::Propagate(State& state, Conflict& conflict, bool deep, int* rounds) const
{
    for (;;) {
        if (rounds)
            ++*rounds;
        if (!Settle(state, conflict))
            return false;
        if (Forced(state, nullptr) == Found::Changed)
            continue;
        Found found = Reach(state, nullptr, conflict);
        if (found == Found::Nothing)
            found = Gaps(state, nullptr, conflict);
        if (found == Found::Nothing)
            found = Alleys(state, nullptr, conflict);
        if (found == Found::Nothing)
            found = Pockets(state, nullptr, conflict);
        if (found == Found::Nothing && deep)
            found = Trial(state, nullptr, conflict, false);
        if (found == Found::Failed)
            return false;
        if (found == Found::Nothing)
            return true;
    }
}

TechniqueSolver::Found TechniqueSolver::Trial(State& state, TechniqueStep* step, Conflict& conflict, bool deep) const
{
    // A way that fails within this many passes is as short as a reason gets; no need to look on.
    constexpr int kQuickRounds = 2;
    // Sides at a line's loose end first: "if this line went this way" is the natural question.
    std::vector<int> candidates;
    std::vector<int> rest;
    for (std::size_t e = 0; e < edges_.size(); ++e) {
        if (state.side[e] != kUnknown)
            continue;
        bool atEnd = false;
        for (const int c : {edges_[e].a, edges_[e].b}) {
            const Sides& s = sidesOf_[static_cast<std::size_t>(c)];
            int on = 0;
            for (int i = 0; i < s.count; ++i)
                on += state.side[static_cast<std::size_t>(s.edge[i])] == kOn;
            atEnd = atEnd || (PairOf(state, c) >= 0 && on + 1 == need_[static_cast<std::size_t>(c)]);
        }
        (atEnd ? candidates : rest).push_back(static_cast<int>(e));
    }
    const std::size_t ends = candidates.size();
    candidates.insert(candidates.end(), rest.begin(), rest.end());
    // Without a step to describe, the first way that fails will do; for a step, the one that
    // fails soonest, whose reason is the shortest to follow, among the line ends' sides when
    // one of them fails at all.
    State trial;
    int best = -1;
    std::uint8_t bestTried = kUnknown;
    int bestRounds = 0;
    Conflict bestConflict;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (best >= 0 && i == ends)
            break;
        const int e = candidates[i];
        for (const std::uint8_t tried : {kOn, kOff}) {
            trial = state;
            trial.side[static_cast<std::size_t>(e)] = tried;
            Conflict found;
            int rounds = 0;
            if (Propagate(trial, found, deep, &rounds) || (best >= 0 && rounds >= bestRounds))
                continue;
            best = e;
            bestTried = tried;
            bestRounds = rounds;
            bestConflict = std::move(found);
            break;
        }
        if (best >= 0 && (!step || bestRounds <= kQuickRounds))
            break;
    }
    if (best < 0)
        return Found::Nothing;
    const std::uint8_t other = bestTried == kOn ? kOff : kOn;
    trial = state;
    trial.side[static_cast<std::size_t>(best)] = other;
    Conflict otherWay;
    // Both ways fail: the position itself is impossible.
    if (!Propagate(trial, otherWay, deep)) {
        conflict = std::move(bestConflict);
        return Found::Failed;
    }
    if (!step) {
        // The trial of the other way already holds everything it leads to.
        state = std::move(trial);
        return Found::Changed;
    }
    state.side[static_cast<std::size_t>(best)] = other;
    // The way tried starts from the cell whose line is known.
    const Edge& edge = edges_[static_cast<std::size_t>(best)];
    const bool fromB = PairOf(state, edge.a) < 0 && PairOf(state, edge.b) >= 0;
    const int from = fromB ? edge.b : edge.a;
    const int to = fromB ? edge.a : edge.b;
    const std::uint64_t both = state.pairs[static_cast<std::size_t>(from)] & state.pairs[static_cast<std::size_t>(to)];
    step->technique = deep ? Technique::LookAhead : Technique::Contradiction;
    step->pair = Single(state.pairs[static_cast<std::size_t>(from)]) ? BitIndex(state.pairs[static_cast<std::size_t>(from)])
                 : Single(both)                                    ? BitIndex(both)
                                                                   : -1;
    step->tried = {from, to, bestTried == kOn};
    step->sides.push_back({from, to, other == kOn});
    step->cells = {from, to};
    step->reason = {from, to};
    for (const int c : bestConflict.cells)
        AddUnique(step->reason, c);
    step->conflict = std::move(bestConflict);
    return Found::Changed;
}

TechniqueSolver::Found TechniqueSolver::FindStep(State& state, TechniqueStep& step, Conflict& conflict) const
{
    step = {};
    Found found = Forced(state, &step);
    if (found == Found::Nothing)
        found = Reach(state, &step, conflict);
    if (found == Found::Nothing)
        found = Gaps(state, &step, conflict);
    if (found == Found::Nothing)
        found = Alleys(state, &step, conflict);
    if (found == Found::Nothing)
        found = Pockets(state, &step, conflict);
    if (found == Found::Nothing)
        found = Trial(state, &step, conflict, false);
    if (found == Found::Nothing)
        found = Trial(state, &step, conflict, true);
    if (found != Found::Changed)
        return found;
    if (!Settle(state, conflict))
        return Found::Failed;
    // A line's pair may be known only once the glance rules have run along it.
    if (step.pair < 0) {
        for (const int c : step.cells) {
            if (const int k = PairOf(state, c); k >= 0) {
                step.pair = k;
                break;
            }
        }
    }
    return Found::Changed;
}

bool TechniqueSolver::Solved(const State& state) const
{
    return std::find(state.side.begin(), state.side.end(), kUnknown) == state.side.end();
}

std::vector<int> TechniqueSolver::LineFrom(const State& state, int from) const
{
    std::vector<int> line{from};
    int previous = -1;
    for (int at = from;;) {
        int next = -1;
        const Sides& s = sidesOf_[static_cast<std::size_t>(at)];
        for (int i = 0; i < s.count && next < 0; ++i) {
            const int n = Other(s.edge[i], at);
            if (state.side[static_cast<std::size_t>(s.edge[i])] == kOn && n != previous)
                next = n;
        }
        if (next < 0 || static_cast<int>(line.size()) > puzzle_.cellCount())
            return line;
        line.push_back(next);
        previous = at;
        at = next;
        if (need_[static_cast<std::size_t>(at)] == 1)
            return line;
    }
}

std::vector<int> TechniqueSolver::Drawn(const State& state, const std::vector<std::vector<int>>& given, std::size_t pair) const
{
    const LinkPuzzle::Pair& tokens = puzzle_.pairs[pair];
    if (pair < given.size() && !given[pair].empty())
        return LineFrom(state, given[pair].front() == tokens.b ? tokens.b : tokens.a);
    std::vector<int> fromA = LineFrom(state, tokens.a);
    std::vector<int> fromB = LineFrom(state, tokens.b);
    return fromB.size() > fromA.size() ? fromB : fromA;
}

int TechniqueSolver::Drawable(const State& state, const std::vector<std::vector<int>>& given) const
{
    int cells = 0;
    for (std::size_t k = 0; k < puzzle_.pairs.size(); ++k)
        cells += static_cast<int>(Drawn(state, given, k).size());
    return cells;
}

TechniqueSolver::Solution TechniqueSolver::Solve() const
{
    Solution solution;
    if (!usable_)
        return solution;
    State state = Start();
    if (!Settle(state, solution.conflict))
        return solution;
    TechniqueStep step;
    while (!Solved(state)) {
        const Found found = FindStep(state, step, solution.conflict);
        if (found != Found::Changed)
            break;
        solution.steps.push_back(std::move(step));
    }
    solution.solved = solution.conflict.kind == Conflict::Kind::None && Solved(state);
    for (const LinkPuzzle::Pair& pair : puzzle_.pairs)
        solution.lines.push_back(LineFrom(state, pair.a));
    return solution;
}

TechniqueRating TechniqueSolver::Rate() const { return RatingOf(Solve()); }

TechniqueRating TechniqueSolver::RatingOf(const Solution& solution)
{
    TechniqueRating rating;
    rating.solved = solution.solved;
    rating.steps = static_cast<int>(solution.steps.size());
    for (const TechniqueStep& step : solution.steps) {
        const int rung = Rung(step.technique);
        if (rung > rating.hardest) {
            rating.hardest = rung;
            rating.stepsAtHardest = 0;
        }
        rating.stepsAtHardest += rung == rating.hardest;
    }
    return rating;
}

TechniqueSolver::Next TechniqueSolver::NextStep(const std::vector<std::vector<int>>& lines) const
{
    Next next;
    if (!usable_)
        return next;
    State state = Start();
    const int cells = puzzle_.cellCount();
    for (std::size_t k = 0; k < lines.size() && k < puzzle_.pairs.size(); ++k) {
        const std::vector<int>& line = lines[k];
        for (std::size_t i = 0; i < line.size(); ++i) {
            const int c = line[i];
            if (c < 0 || c >= cells || need_[static_cast<std::size_t>(c)] == 0)
                break;
            std::uint64_t& mask = state.pairs[static_cast<std::size_t>(c)];
            if (!(mask & (1ull << k))) {
                next.outcome = Next::Outcome::Contradictory;
                next.conflict = {Conflict::Kind::LinesMeet, static_cast<int>(k), {c}};
                return next;
            }
            mask = 1ull << k;
            if (i == 0)
                continue;
            const int e = EdgeBetween(line[i - 1], c);
            if (e < 0)
                break;
            state.side[static_cast<std::size_t>(e)] = kOn;
        }
    }
    const auto contradictory = [&] {
        next.outcome = Next::Outcome::Contradictory;
        next.steps.clear();
        return next;
    };
    // A token cut off from its partner says more than the dead ends that follow from it; then
    // whatever the techniques below the trials find.
    State settled = state;
    if (Reach(state, nullptr, next.conflict) == Found::Failed || !Propagate(settled, next.conflict, false) || !Settle(state, next.conflict))
        return contradictory();
    const int drawable = Drawable(state, lines);
    TechniqueStep step;
    while (!Solved(state)) {
        const Found found = FindStep(state, step, next.conflict);
        if (found == Found::Failed)
            return contradictory();
        if (found == Found::Nothing)
            break;
        next.steps.push_back(std::move(step));
        if (Drawable(state, lines) > drawable)
            break;
    }
    next.outcome = !next.steps.empty() ? Next::Outcome::Step : Solved(state) ? Next::Outcome::Solved : Next::Outcome::Stuck;
    for (std::size_t k = 0; k < puzzle_.pairs.size(); ++k)
        next.lines.push_back(Drawn(state, lines, k));
    return next;
}

double TechniqueSolver::OpenShareAtStart() const
{
    if (!usable_)
        return 0;
    State state = Start();
    Conflict conflict;
    while (Settle(state, conflict) && Forced(state, nullptr) == Found::Changed) {
    }
    int usable = 0;
    int open = 0;
    for (int c = 0; c < puzzle_.cellCount(); ++c) {
        if (need_[static_cast<std::size_t>(c)] == 0)
            continue;
        ++usable;
        const Sides& s = sidesOf_[static_cast<std::size_t>(c)];
        bool decided = true;
        for (int i = 0; i < s.count; ++i)
            decided = decided && state.side[static_cast<std::size_t>(s.edge[i])] != kUnknown;
        open += !decided;
    }
    return usable > 0 ? static_cast<double>(open) / usable : 0;
}

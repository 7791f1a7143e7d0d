/*
 * Solves a link puzzle by reasoning, applying named techniques from easy to hard and recording a
 * step for each. A State marks every side between neighbouring cells as on, off or unknown, and
 * gives each cell a bit mask of the pairs that may still own it. Settle draws immediate
 * consequences; Forced, Reach, Gaps, Alleys and Trial add knowledge, silently without a step
 * argument or as one explained step with it. Propagate combines the silent forms for trials,
 * FindStep the explained ones, and Solve and NextStep repeat FindStep. Gaps must run before
 * Alleys, which reads the walks it fills.
 */
#include "solver/TechniqueSolver.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

// The rung ranks difficulty, and several techniques may share one. Ratings and bands compare
// rungs, so moving a technique to another rung shifts the band of levels that use it.
struct TechniqueInfo {
    Technique technique;
    int rung;
    std::string_view name;
};

// Rows must stand in the order of the Technique enumerators, because InfoOf indexes by enumerator
// value without searching. A new technique needs its row at the matching position.
constexpr std::array<TechniqueInfo, 9> kTechniques{{
    {Technique::TokenOneWay, 1, "token-one-way"},
    {Technique::EndOneWay, 1, "end-one-way"},
    {Technique::NarrowCell, 1, "narrow-cell"},
    {Technique::OnlyOneReaches, 2, "only-one-reaches"},
    {Technique::OutOfReach, 2, "out-of-reach"},
    {Technique::Gap, 3, "gap"},
    {Technique::OnlyOneFits, 3, "only-one-fits"},
    {Technique::Contradiction, 4, "contradiction"},
    {Technique::LookAhead, 5, "look-ahead"},
}};

const TechniqueInfo& InfoOf(Technique technique) { return kTechniques[static_cast<std::size_t>(technique)]; }

// Subtracting 1 flips the lowest set bit and the zeros below it, so the AND clears that bit. 0100
// leaves 0 and is single; 0110 & 0101 leaves 0100 and is not.
bool Single(std::uint64_t mask) { return mask != 0 && (mask & (mask - 1)) == 0; }
// For 0 this would return 64, which is no pair, so callers test Single first.
int BitIndex(std::uint64_t mask) { return std::countr_zero(mask); }

// Keeps the order of insertion and appends at the end. The loops that grow a region rely on that:
// they walk the same list by index while it gets longer.
void AddUnique(std::vector<int>& cells, int cell)
{
    if (std::find(cells.begin(), cells.end(), cell) == cells.end())
        cells.push_back(cell);
}

} // namespace

static_assert(kTechniques[static_cast<std::size_t>(Technique::LookAhead)].technique == Technique::LookAhead &&
              kTechniques[static_cast<std::size_t>(Technique::OnlyOneFits)].technique == Technique::OnlyOneFits);

int Rung(Technique technique) { return InfoOf(technique).rung; }
std::string_view TechniqueName(Technique technique) { return InfoOf(technique).name; }

// With contradiction on rung 4, a solved level whose hardest rung is 4 is medium with 4 such steps
// and hard with 5. Rungs 2 and 3 give easy, and any look-ahead step gives hard.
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

TechniqueSolver::TechniqueSolver(const LinkPuzzle& puzzle) : puzzle_(puzzle), graph_(puzzle) {}

// Returns the index of the side joining two cells, or -1 when either cell is out of range or the
// two are not neighbours. NextStep depends on both checks, since its cells come from the caller.
int TechniqueSolver::EdgeBetween(int a, int b) const
{
    if (a < 0 || a >= puzzle_.cellCount() || b < 0 || b >= puzzle_.cellCount())
        return -1;
    const LinkGraph::Sides& s = graph_.sidesOf[static_cast<std::size_t>(a)];
    for (int i = 0; i < s.count; ++i) {
        if (graph_.Other(s.edge[i], a) == b)
            return s.edge[i];
    }
    return -1;
}

// Empty means that no line touches the cell yet; sides still unknown do not count against it.
bool TechniqueSolver::Empty(const State& state, int cell) const
{
    const LinkGraph::Sides& s = graph_.sidesOf[static_cast<std::size_t>(cell)];
    for (int i = 0; i < s.count; ++i) {
        if (state.side[static_cast<std::size_t>(s.edge[i])] == kOn)
            return false;
    }
    return true;
}

// Collects the neighbours of a set that lie outside it, each once, whatever the state of the side
// between. Steps use this ring as the reason they show.
std::vector<int> TechniqueSolver::Around(const std::vector<int>& set) const
{
    std::vector<int> ring;
    for (const int c : set) {
        const LinkGraph::Sides& s = graph_.sidesOf[static_cast<std::size_t>(c)];
        for (int i = 0; i < s.count; ++i) {
            const int n = graph_.Other(s.edge[i], c);
            if (std::find(set.begin(), set.end(), n) == set.end())
                AddUnique(ring, n);
        }
    }
    return ring;
}

// The pair is known when one candidate is left; with several, or none, the answer is -1.
int TechniqueSolver::PairOf(const State& state, int cell) const
{
    const std::uint64_t mask = state.pairs[static_cast<std::size_t>(cell)];
    return Single(mask) ? BitIndex(mask) : -1;
}

// Applies the rules that need no search until a whole round changes nothing. Returns false with
// the conflict filled in at the first impossibility, leaving the state half updated, so a failed
// state must not be used further. On success the conflict is not touched.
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
            // The number of on sides the cell must end with: 1 for a token, 2 for a cell a line
            // passes through, 0 for a cell that takes no line.
            const int need = graph_.need[static_cast<std::size_t>(c)];
            if (need == 0)
                continue;
            const LinkGraph::Sides& s = graph_.sidesOf[static_cast<std::size_t>(c)];
            int on = 0;
            int unknown = 0;
            for (int i = 0; i < s.count; ++i) {
                on += state.side[static_cast<std::size_t>(s.edge[i])] == kOn;
                unknown += state.side[static_cast<std::size_t>(s.edge[i])] == kUnknown;
            }
            if (on > need)
                return fail(Conflict::Kind::Crowded, {c});
            if (on + unknown < need) {
                // Too few sides are left. A token has no way out, a cell with one side on is a
                // line's end that cannot go on, and what remains is an untouched cell that no line
                // can pass through.
                if (need == 1 || on == 1) {
                    fail(need == 1 ? Conflict::Kind::WalledIn : Conflict::Kind::DeadEnd, {c});
                    conflict.pair = PairOf(state, c);
                    return false;
                }
                // The empty pocket around the cell, through the sides still open.
                fail(Conflict::Kind::Unfillable, {c});
                // The list grows while it is walked, hence the index instead of an iterator.
                // Untouched cells behind unknown sides join in, so the player is shown the whole
                // pocket and not one cell of it.
                for (std::size_t q = 0; q < conflict.cells.size(); ++q) {
                    const LinkGraph::Sides& around = graph_.sidesOf[static_cast<std::size_t>(conflict.cells[q])];
                    for (int i = 0; i < around.count; ++i) {
                        const int n = graph_.Other(around.edge[i], conflict.cells[q]);
                        if (state.side[static_cast<std::size_t>(around.edge[i])] == kUnknown && graph_.need[static_cast<std::size_t>(n)] == 2 && Empty(state, n))
                            AddUnique(conflict.cells, n);
                    }
                }
                return false;
            }
            // The cell has all the sides it needs, so the rest must be off. A passed cell with 2
            // on and 2 unknown loses both unknown ones, which may in turn leave a neighbour short,
            // hence another round.
            if (on == need && unknown > 0) {
                for (int i = 0; i < s.count; ++i) {
                    if (state.side[static_cast<std::size_t>(s.edge[i])] == kUnknown)
                        state.side[static_cast<std::size_t>(s.edge[i])] = kOff;
                }
                changed = true;
            }
        }
        if (const int e = graph_.ShareSides(state.side, state.pairs, changed); e >= 0)
            return fail(Conflict::Kind::LinesMeet, {graph_.edges[static_cast<std::size_t>(e)].a, graph_.edges[static_cast<std::size_t>(e)].b});
        // Loops and joined pairs are looked at once the local rules have come to rest, since the
        // line pieces have to be rebuilt from scratch for them.
        if (changed)
            continue;
        LinePieces pieces(static_cast<std::size_t>(cells));
        if (const int e = graph_.RuleOutLoops(state.side, pieces, changed); e >= 0)
            return fail(Conflict::Kind::Loop, {graph_.edges[static_cast<std::size_t>(e)].a, graph_.edges[static_cast<std::size_t>(e)].b});
        // A joined pair takes no other cell.
        for (std::size_t k = 0; k < puzzle_.pairs.size(); ++k) {
            const int line = pieces.Find(puzzle_.pairs[k].a);
            // Both tokens in the same piece mean that the line is finished. Its bit is then taken
            // from every cell outside that piece, and a cell left with no candidate at all fails
            // the position.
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

// Turns on the sides of cells that have no choice left. Without a step it handles all such cells
// in one sweep; with one it takes a single cell and records why. It never reports failure: a
// neighbour overfilled here is caught by the next Settle, so Settle has to follow.
TechniqueSolver::Found TechniqueSolver::Forced(State& state, TechniqueStep* step, const Focus* focus) const
{
    const int cells = puzzle_.cellCount();
    // Which technique a cell with only the sides it needs left shows, or none.
    const auto kindOf = [&](int c, int& on) -> int {
        const int need = graph_.need[static_cast<std::size_t>(c)];
        if (need == 0)
            return -1;
        const LinkGraph::Sides& s = graph_.sidesOf[static_cast<std::size_t>(c)];
        on = 0;
        int unknown = 0;
        for (int i = 0; i < s.count; ++i) {
            on += state.side[static_cast<std::size_t>(s.edge[i])] == kOn;
            unknown += state.side[static_cast<std::size_t>(s.edge[i])] == kUnknown;
        }
        // The unknown sides must be exactly the ones still missing. Need 2 with 1 on and 1 unknown
        // is a line's end with one way out; need 2 with 0 on and 2 unknown is a narrow cell; 2 on
        // and 0 unknown has nothing to decide.
        if (unknown == 0 || on + unknown != need)
            return -1;
        if (need == 1)
            return static_cast<int>(Technique::TokenOneWay);
        return static_cast<int>(on == 1 ? Technique::EndOneWay : Technique::NarrowCell);
    };
    // Turns on what is still unknown around the cell. The side is recorded from this cell
    // outwards, so b is the cell the line goes on to.
    const auto take = [&](int c) {
        const LinkGraph::Sides& s = graph_.sidesOf[static_cast<std::size_t>(c)];
        for (int i = 0; i < s.count; ++i) {
            std::uint8_t& side = state.side[static_cast<std::size_t>(s.edge[i])];
            if (side == kUnknown) {
                side = kOn;
                if (step)
                    step->sides.push_back({c, graph_.Other(s.edge[i], c), true});
            }
        }
    };
    // The sweep sees sides that earlier cells have just turned on, so one call can run along a
    // corridor.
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
    // Where the player's lines can grow first, then each technique in turn.
    for (int pass = focus ? -1 : 0; pass < 3; ++pass) {
        for (int c = 0; c < cells; ++c) {
            int on = 0;
            const int kind = kindOf(c, on);
            if (kind < 0 || (pass < 0 ? !(*focus)[static_cast<std::size_t>(c)] : kind != pass))
                continue;
            const auto wanted = static_cast<Technique>(kind);
            step->technique = wanted;
            step->pair = PairOf(state, c);
            const LinkGraph::Sides& s = graph_.sidesOf[static_cast<std::size_t>(c)];
            step->reason.push_back(c);
            // The neighbours behind closed sides are what leaves the cell no choice, so they are
            // marked along with it.
            for (int i = 0; i < s.count; ++i) {
                if (state.side[static_cast<std::size_t>(s.edge[i])] == kOff)
                    step->reason.push_back(graph_.Other(s.edge[i], c));
            }
            take(c);
            // A narrow cell is itself new to a line, so it is listed before the cells its line
            // runs on to; the other two kinds already hold a token or a line.
            if (wanted == Technique::NarrowCell)
                step->cells.push_back(c);
            for (const SideDecision& d : step->sides)
                step->cells.push_back(d.b);
            return Found::Changed;
        }
    }
    return Found::Nothing;
}

// Floods outwards from each pair's token a and compares the result with the candidate masks. Fails
// when a token b is not reached or when a usable cell has no candidate that gets there. Otherwise
// it removes candidates, all at once without a step, or one group of cells that share an
// explanation with one.
TechniqueSolver::Found TechniqueSolver::Reach(State& state, TechniqueStep* step, Conflict& conflict) const
{
    const int cells = puzzle_.cellCount();
    const auto pairs = puzzle_.pairs.size();
    // Which pairs can reach each cell from their token a.
    std::vector<std::uint64_t> reached(static_cast<std::size_t>(cells), 0);
    std::vector<int> queue;
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(cells));
    for (std::size_t k = 0; k < pairs; ++k) {
        graph_.Reach(state, static_cast<int>(k), puzzle_.pairs[k].a, seen, queue);
        for (const int c : queue)
            reached[static_cast<std::size_t>(c)] |= 1ull << k;
        if (!seen[static_cast<std::size_t>(puzzle_.pairs[k].b)]) {
            conflict = {Conflict::Kind::TokensCut, static_cast<int>(k), {puzzle_.pairs[k].a, puzzle_.pairs[k].b}};
            return Found::Failed;
        }
    }
    // Cells no pair reaches, as one region each.
    for (int c = 0; c < cells; ++c) {
        if (graph_.need[static_cast<std::size_t>(c)] == 0 || (state.pairs[static_cast<std::size_t>(c)] & reached[static_cast<std::size_t>(c)]))
            continue;
        conflict = {Conflict::Kind::Unreachable, -1, {c}};
        // Neighbouring cells in the same plight are gathered across closed sides too, so the
        // conflict shows one connected region.
        for (std::size_t q = 0; q < conflict.cells.size(); ++q) {
            const int at = conflict.cells[q];
            const LinkGraph::Sides& s = graph_.sidesOf[static_cast<std::size_t>(at)];
            for (int i = 0; i < s.count; ++i) {
                const int n = graph_.Other(s.edge[i], at);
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
            // A candidate survives only where its flood arrived. With mask 0111 and reached 0101
            // the cell keeps 0101.
            if (graph_.need[static_cast<std::size_t>(c)] > 0 && (mask & reached[static_cast<std::size_t>(c)]) != mask) {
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
        // A cell already down to one candidate teaches nothing new, so it is passed over even if
        // that candidate reaches it.
        if (graph_.need[static_cast<std::size_t>(c)] == 0 || Single(mask) || !Single(left))
            continue;
        step->technique = Technique::OnlyOneReaches;
        step->pair = BitIndex(left);
        // Later cells left with the same single pair join this step, so that a whole corner is
        // explained in one sentence. Starting at c loses none, since no earlier cell qualified.
        for (int d = c; d < cells; ++d) {
            std::uint64_t& other = state.pairs[static_cast<std::size_t>(d)];
            if (graph_.need[static_cast<std::size_t>(d)] > 0 && !Single(other) && (other & reached[static_cast<std::size_t>(d)]) == left) {
                other = left;
                step->cells.push_back(d);
            }
        }
        step->reason = Around(step->cells);
        return Found::Changed;
    }
    // No cell became decided, so the step falls to the first pair that can be struck from some
    // cell, and it strikes that pair from every cell it cannot reach.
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

// Finds, for one pair, the cells its line must pass (cut) and the cells it could enter but not
// leave (alley), in a single depth-first walk. Returns whether token b was reached; if not, the
// marks mean nothing and callers skip them. In a corridor a, x, b with a side pocket y at x, x
// becomes a cut cell and y an alley.
bool TechniqueSolver::Blocks(const State& state, std::size_t pair, Walk& walk) const
{
    const int cells = puzzle_.cellCount();
    const std::uint64_t bit = 1ull << pair;
    const int a = puzzle_.pairs[pair].a;
    const int b = puzzle_.pairs[pair].b;
    // Walks are reused between rounds, so order, cut and alley are reset. The values in low, last
    // and parent count only for cells visited this time, that is, where order is not -1.
    walk.order.assign(static_cast<std::size_t>(cells), -1);
    walk.low.resize(static_cast<std::size_t>(cells));
    walk.last.resize(static_cast<std::size_t>(cells));
    walk.parent.resize(static_cast<std::size_t>(cells));
    walk.byOrder.clear();
    walk.cut.assign(static_cast<std::size_t>(cells), 0);
    walk.alley.assign(static_cast<std::size_t>(cells), 0);
    std::vector<int>& order = walk.order;
    std::vector<int>& low = walk.low;
    // An explicit stack stands in for recursion; next is the index of the side to look at when the
    // walk comes back to this cell.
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
        const LinkGraph::Sides& s = graph_.sidesOf[static_cast<std::size_t>(f.cell)];
        if (f.next < s.count) {
            const int e = s.edge[f.next++];
            if (state.side[static_cast<std::size_t>(e)] == kOff)
                continue;
            const int n = graph_.Other(e, f.cell);
            if (!(state.pairs[static_cast<std::size_t>(n)] & bit))
                continue;
            if (order[static_cast<std::size_t>(n)] < 0) {
                order[static_cast<std::size_t>(n)] = low[static_cast<std::size_t>(n)] = static_cast<int>(walk.byOrder.size());
                walk.byOrder.push_back(n);
                walk.parent[static_cast<std::size_t>(n)] = f.cell;
                // The push may move the stack's storage and leave f dangling, so f must not be
                // used after it in this turn.
                stack.push_back({n, 0});
            } else if (n != walk.parent[static_cast<std::size_t>(f.cell)]) {
                // A side to a cell already visited, other than the one the walk came by, is a way
                // around: low keeps the earliest cell such ways lead back to.
                low[static_cast<std::size_t>(f.cell)] = std::min(low[static_cast<std::size_t>(f.cell)], order[static_cast<std::size_t>(n)]);
            }
            continue;
        }
        const int done = f.cell;
        // Everything visited since this cell was entered hangs below it, so its block is the run
        // order[done] to last[done] in byOrder.
        walk.last[static_cast<std::size_t>(done)] = static_cast<int>(walk.byOrder.size()) - 1;
        stack.pop_back();
        if (stack.empty())
            break;
        const int up = stack.back().cell;
        low[static_cast<std::size_t>(up)] = std::min(low[static_cast<std::size_t>(up)], low[static_cast<std::size_t>(done)]);
        // The block reaches a cell visited before up without passing up, so up does not separate
        // it from the rest.
        if (low[static_cast<std::size_t>(done)] < order[static_cast<std::size_t>(up)])
            continue;
        // If b has not been visited yet this is -1 and falls outside the range, which is right: b
        // is then not in the block just finished. In the corridor example, with y visited before
        // b, y has order 2 and is marked an alley while ob is -1; b then gets order 3, lies in its
        // own range 3 to 3, and marks x.
        const int ob = order[static_cast<std::size_t>(b)];
        if (ob >= order[static_cast<std::size_t>(done)] && ob <= walk.last[static_cast<std::size_t>(done)]) {
            // The token itself belongs to the pair already, so it is not reported as a gap.
            if (up != a)
                walk.cut[static_cast<std::size_t>(up)] = 1;
        } else {
            for (int o = order[static_cast<std::size_t>(done)]; o <= walk.last[static_cast<std::size_t>(done)]; ++o)
                walk.alley[static_cast<std::size_t>(walk.byOrder[static_cast<std::size_t>(o)])] = 1;
        }
    }
    walk.joined = order[static_cast<std::size_t>(b)] >= 0;
    return walk.joined;
}

// Gives each cut cell to its pair, since the line has no way round it. Every pair's walk is stored
// in walks for Alleys. When this returns Nothing, all of them were made on the state as it stands,
// so Alleys should follow without a change in between.
TechniqueSolver::Found TechniqueSolver::Gaps(State& state, TechniqueStep* step, Conflict& conflict, std::vector<Walk>& walks) const
{
    walks.resize(puzzle_.pairs.size());
    bool changed = false;
    for (std::size_t k = 0; k < puzzle_.pairs.size(); ++k) {
        const std::uint64_t bit = 1ull << k;
        Walk& walk = walks[k];
        // A pair whose tokens are cut apart is left to Reach, which names them.
        if (!Blocks(state, k, walk))
            continue;
        for (int c = 0; c < puzzle_.cellCount(); ++c) {
            if (!walk.cut[static_cast<std::size_t>(c)])
                continue;
            std::uint64_t& mask = state.pairs[static_cast<std::size_t>(c)];
            // Already known to belong to this pair, so passing through it is no news.
            if (mask == bit)
                continue;
            if (!(mask & bit)) {
                conflict = {Conflict::Kind::SharedGap, static_cast<int>(k), {c}};
                return Found::Failed;
            }
            // Later pairs in this call walk over the narrowed masks, so one call can carry a
            // consequence from pair to pair.
            mask = bit;
            changed = true;
            if (step)
                step->cells.push_back(c);
        }
        // One step names one pair, so the search stops with all the gaps found for it; the two
        // tokens are the reason, being what would be cut apart.
        if (step && !step->cells.empty()) {
            step->technique = Technique::Gap;
            step->pair = static_cast<int>(k);
            step->reason = {puzzle_.pairs[k].a, puzzle_.pairs[k].b};
            return Found::Changed;
        }
    }
    return changed ? Found::Changed : Found::Nothing;
}

// Removes pairs from cells where their line would get stuck, using the walks Gaps has just filled.
// It fails when a usable cell has no candidate that could both enter and leave.
TechniqueSolver::Found TechniqueSolver::Alleys(State& state, TechniqueStep* step, Conflict& conflict, const std::vector<Walk>& walks) const
{
    const int cells = puzzle_.cellCount();
    // The pairs each cell is a dead end for.
    std::vector<std::uint64_t> stuck(static_cast<std::size_t>(cells), 0);
    for (std::size_t k = 0; k < puzzle_.pairs.size(); ++k) {
        const Walk& walk = walks[k];
        // A pair whose tokens are cut apart has no meaningful alley marks.
        if (!walk.joined)
            continue;
        for (int c = 0; c < cells; ++c) {
            if (walk.alley[static_cast<std::size_t>(c)])
                stuck[static_cast<std::size_t>(c)] |= 1ull << k;
        }
    }
    for (int c = 0; c < cells; ++c) {
        const std::uint64_t mask = state.pairs[static_cast<std::size_t>(c)];
        if (graph_.need[static_cast<std::size_t>(c)] > 0 && (mask & ~stuck[static_cast<std::size_t>(c)]) == 0) {
            conflict = {Conflict::Kind::Unreachable, -1, {c}};
            return Found::Failed;
        }
    }
    if (!step) {
        bool changed = false;
        for (int c = 0; c < cells; ++c) {
            std::uint64_t& mask = state.pairs[static_cast<std::size_t>(c)];
            // The change has to be noted before the bits are cleared on the next line, or the test
            // would always find nothing.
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
        if (graph_.need[static_cast<std::size_t>(c)] == 0 || Single(mask) || !Single(left))
            continue;
        step->technique = Technique::OnlyOneFits;
        step->pair = BitIndex(left);
        // As in Reach, all later cells that come down to the same pair share the step.
        for (int d = c; d < cells; ++d) {
            std::uint64_t& other = state.pairs[static_cast<std::size_t>(d)];
            if (graph_.need[static_cast<std::size_t>(d)] > 0 && !Single(other) && (other & ~stuck[static_cast<std::size_t>(d)]) == left) {
                other = left;
                step->cells.push_back(d);
            }
        }
        step->reason = Around(step->cells);
        return Found::Changed;
    }
    // Candidates that are merely struck out, without deciding a cell, are not offered as a step.
    // The silent form does remove them, so a trial can see further than this call.
    return Found::Nothing;
}

// Runs the silent techniques until none changes anything. True means that no conflict was found,
// not that the board is solved or solvable. The rounds counter tells Trial how soon a way failed,
// and deep adds plain trials as the last resort.
bool TechniqueSolver::Propagate(State& state, Conflict& conflict, bool deep, int* rounds, int* budget) const
{
    std::vector<Walk> walks;
    for (;;) {
        if (rounds)
            ++*rounds;
        if (!Settle(state, conflict))
            return false;
        // Every change goes back to Settle before a costlier rule is tried, so floods and walks
        // always work on a settled state.
        if (Forced(state, nullptr, nullptr) == Found::Changed)
            continue;
        Found found = Reach(state, nullptr, conflict);
        if (found == Found::Nothing)
            found = Gaps(state, nullptr, conflict, walks);
        if (found == Found::Nothing)
            found = Alleys(state, nullptr, conflict, walks);

        // The inner trial runs with deep false, so trials nest at most one level.
        if (found == Found::Nothing && deep)
            found = Trial(state, nullptr, conflict, false, budget, nullptr);
        if (found == Found::Failed)
            return false;
        if (found == Found::Nothing)
            return true;
    }
}

// Decides a side by refuting its opposite: an unknown side is set one way on a copy, and if that
// copy fails, the other way must hold. The budget, if given, is charged one for each way tried,
// nested trials included. Nothing means that no side was decided, either because no way failed or
// because the budget ran out.
TechniqueSolver::Found TechniqueSolver::Trial(State& state, TechniqueStep* step, Conflict& conflict, bool deep, int* budget,
                                              const Focus* focus) const
{
    // A way that fails within this many passes is as short as a reason gets; no need to look on.
    constexpr int kQuickRounds = 2;
    // Sides where the player's lines can grow first, then at other lines' loose ends: "if this
    // line went this way" is the natural question.
    std::vector<int> groups[3];
    for (std::size_t e = 0; e < graph_.edges.size(); ++e) {
        if (state.side[e] != kUnknown)
            continue;
        // Group 0 touches a focus cell, group 1 touches a cell whose pair is known and which lacks
        // one more side, and group 2 is the rest. The lower group wins when the two ends differ.
        int group = 2;
        for (const int c : {graph_.edges[e].a, graph_.edges[e].b}) {
            const LinkGraph::Sides& s = graph_.sidesOf[static_cast<std::size_t>(c)];
            int on = 0;
            for (int i = 0; i < s.count; ++i)
                on += state.side[static_cast<std::size_t>(s.edge[i])] == kOn;
            if (focus && (*focus)[static_cast<std::size_t>(c)])
                group = 0;
            else if (PairOf(state, c) >= 0 && on + 1 == graph_.need[static_cast<std::size_t>(c)])
                group = std::min(group, 1);
        }
        groups[group].push_back(static_cast<int>(e));
    }
    std::vector<int> candidates;
    std::vector<std::size_t> groupEnds;
    for (const std::vector<int>& group : groups) {
        candidates.insert(candidates.end(), group.begin(), group.end());
        // The ends are running totals: groups of 3, 0 and 5 sides give 3, 3 and 8, so reaching
        // index 3 or 8 means that a group is finished.
        groupEnds.push_back(candidates.size());
    }
    // Without a step to describe, the first way that fails will do; for a step, the one that
    // fails soonest, whose reason is the shortest to follow, in the first group where one
    // fails at all.
    State trial;
    int best = -1;
    std::uint8_t bestTried = kUnknown;
    int bestRounds = 0;
    Conflict bestConflict;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // A failure in an earlier group is preferred to a quicker one in a later group, so the
        // search does not cross the border once it has one.
        if (best >= 0 && std::find(groupEnds.begin(), groupEnds.end(), i) != groupEnds.end())
            break;
        const int e = candidates[i];
        for (const std::uint8_t tried : {kOn, kOff}) {
            trial = state;
            trial.side[static_cast<std::size_t>(e)] = tried;
            Conflict found;
            int rounds = 0;
            // The charge comes before the work. When the budget is spent the call gives up at
            // once, even if a way has already failed, and leaves the state as it was.
            if (budget && --*budget < 0)
                return Found::Nothing;
            // A way that holds proves nothing. Once one failure is known, another must take
            // strictly fewer rounds to replace it, so ties stay with the earlier side.
            if (Propagate(trial, found, deep, &rounds, budget) || (best >= 0 && rounds >= bestRounds))
                continue;
            best = e;
            bestTried = tried;
            bestRounds = rounds;
            bestConflict = std::move(found);
            break;
        }
        // Silent calls and look-ahead stop at the first failure, because more trials cost time. A
        // plain step goes on looking within the group unless the reason is already short.
        if (best >= 0 && (!step || deep || bestRounds <= kQuickRounds))
            break;
    }
    if (best < 0)
        return Found::Nothing;
    const std::uint8_t other = bestTried == kOn ? kOff : kOn;
    // The opposite way is checked as well, from a fresh copy, before anything is concluded from
    // the failure.
    trial = state;
    trial.side[static_cast<std::size_t>(best)] = other;
    Conflict otherWay;
    // Both ways fail: the position itself is impossible.
    if (!Propagate(trial, otherWay, deep, nullptr, budget)) {
        conflict = std::move(bestConflict);
        return Found::Failed;
    }
    if (!step) {
        // The trial of the other way already holds everything it leads to.
        state = std::move(trial);
        return Found::Changed;
    }
    // Only the one side is set here, although the trial knows more. What follows from it is left
    // for Settle and for later steps to explain.
    state.side[static_cast<std::size_t>(best)] = other;
    // The way tried starts from the cell whose line is known.
    const LinkGraph::Edge& edge = graph_.edges[static_cast<std::size_t>(best)];
    // The start moves to b only if a's pair is unknown and b's is known; otherwise the sentence
    // would talk of a line coming from a cell without one.
    const bool fromB = PairOf(state, edge.a) < 0 && PairOf(state, edge.b) >= 0;
    const int from = fromB ? edge.b : edge.a;
    const int to = fromB ? edge.a : edge.b;
    // If neither end is decided, the two may still have a single pair in common. Masks 0110 and
    // 0011 share 0010, so a line between them could only be pair 1's.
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

// Finds the next step by trying the techniques from easiest to hardest, so the step returned never
// skips a simpler one that was available. Each technique runs only after the previous one found
// nothing and so left the state unchanged.
TechniqueSolver::Found TechniqueSolver::FindStep(State& state, TechniqueStep& step, Conflict& conflict, const Focus* focus, int* budget) const
{
    // Forced, Reach and the others append to the step's lists, and callers have moved the last
    // step away, so it must start empty.
    step = {};
    Found found = Forced(state, &step, focus);
    if (found == Found::Nothing)
        found = Reach(state, &step, conflict);
    std::vector<Walk> walks;
    if (found == Found::Nothing)
        found = Gaps(state, &step, conflict, walks);
    if (found == Found::Nothing)
        found = Alleys(state, &step, conflict, walks);

    if (found == Found::Nothing)
        found = Trial(state, &step, conflict, false, budget, focus);
    // A null budget means no overall limit, but look-ahead still has its own cap.
    if (found == Found::Nothing && (!budget || *budget > 0)) {
        // Look-ahead tries trials inside trials: bounded, so that a hint comes in time.
        int lookAhead = budget ? std::min(*budget, kLookAheadBudget) : kLookAheadBudget;
        const int before = lookAhead;
        found = Trial(state, &step, conflict, true, &lookAhead, focus);
        // What look-ahead used is charged to the caller too. The local count can drop below 0, so
        // the caller's can as well, and it therefore has to be compared with > 0.
        if (budget)
            *budget -= before - lookAhead;
    }
    if (found != Found::Changed)
        return found;
    // The step's immediate consequences go into the state without steps of their own. If they
    // clash, the position is impossible and the step just found does not count.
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

// Every side being decided is all this checks. Whether the result obeys the rules is for Settle,
// which has to have succeeded first.
bool TechniqueSolver::Solved(const State& state) const
{
    return std::find(state.side.begin(), state.side.end(), kUnknown) == state.side.end();
}

// Follows the on sides from a cell and returns the cells in order, the start included. It ends at
// a loose end or at the next token, so an untouched token gives a list of one cell.
std::vector<int> TechniqueSolver::LineFrom(const State& state, int from) const
{
    std::vector<int> line{from};
    int previous = -1;
    for (int at = from;;) {
        int next = -1;
        const LinkGraph::Sides& s = graph_.sidesOf[static_cast<std::size_t>(at)];
        for (int i = 0; i < s.count && next < 0; ++i) {
            const int n = graph_.Other(s.edge[i], at);
            if (state.side[static_cast<std::size_t>(s.edge[i])] == kOn && n != previous)
                next = n;
        }
        // The length test stops the walk should the on sides ever form a ring, where no loose end
        // or token would.
        if (next < 0 || static_cast<int>(line.size()) > puzzle_.cellCount())
            return line;
        line.push_back(next);
        previous = at;
        at = next;
        if (graph_.need[static_cast<std::size_t>(at)] == 1)
            return line;
    }
}

// Returns the part of a pair's line that hangs together from a token. If the player has started
// the line, it runs from the token he started at; otherwise the longer of the two ends counts,
// with token a winning a tie.
std::vector<int> TechniqueSolver::Drawn(const State& state, const std::vector<std::vector<int>>& given, std::size_t pair) const
{
    const LinkPuzzle::Pair& tokens = puzzle_.pairs[pair];
    if (pair < given.size() && !given[pair].empty())
        return LineFrom(state, given[pair].front() == tokens.b ? tokens.b : tokens.a);
    std::vector<int> fromA = LineFrom(state, tokens.a);
    std::vector<int> fromB = LineFrom(state, tokens.b);
    return fromB.size() > fromA.size() ? fromB : fromA;
}

// Totals the cells of all drawn lines. NextStep compares totals to see whether a step lets some
// line grow: two untouched pairs count 2, and the first cell gained makes it 3.
int TechniqueSolver::Drawable(const State& state, const std::vector<std::vector<int>>& given) const
{
    int cells = 0;
    for (std::size_t k = 0; k < puzzle_.pairs.size(); ++k)
        cells += static_cast<int>(Drawn(state, given, k).size());
    return cells;
}

// Works from the empty board until every side is decided, no technique helps or a conflict shows.
// An unusable graph or a conflict at the very start returns without lines; later stops still give
// each line as far as it is known from token a.
TechniqueSolver::Solution TechniqueSolver::Solve() const
{
    Solution solution;
    if (!graph_.usable)
        return solution;
    State state = graph_.Start();
    if (!Settle(state, solution.conflict))
        return solution;
    TechniqueStep step;
    while (!Solved(state)) {
        const Found found = FindStep(state, step, solution.conflict, nullptr, nullptr);
        if (found != Found::Changed)
            break;
        solution.steps.push_back(std::move(step));
    }
    // Both parts are needed: a conflict can turn up in a state where no side is unknown any more.
    solution.solved = solution.conflict.kind == Conflict::Kind::None && Solved(state);
    for (const LinkPuzzle::Pair& pair : puzzle_.pairs)
        solution.lines.push_back(LineFrom(state, pair.a));
    return solution;
}

TechniqueRating TechniqueSolver::Rate() const { return RatingOf(Solve()); }

// Keeps the highest rung and how often it occurs, starting the count anew whenever a harder rung
// appears. Steps on rungs 1, 4, 2, 4 give hardest 4 with 2 steps at it.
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

// Looks for the next hint from the lines a player has drawn, one list of cells per pair. It
// gathers steps until one lets a line be drawn further, so the earlier steps are the reasoning
// that leads there. Lines beyond the puzzle's pairs are ignored, and missing or empty ones count
// as not started.
TechniqueSolver::Next TechniqueSolver::NextStep(const std::vector<std::vector<int>>& lines) const
{
    Next next;
    if (!graph_.usable)
        return next;
    State state = graph_.Start();
    const int cells = puzzle_.cellCount();
    for (std::size_t k = 0; k < lines.size() && k < puzzle_.pairs.size(); ++k) {
        const std::vector<int>& line = lines[k];
        for (std::size_t i = 0; i < line.size(); ++i) {
            const int c = line[i];
            // The rest of a line is dropped at a cell that is off the board or takes no line, and
            // what came before it still counts.
            if (c < 0 || c >= cells || graph_.need[static_cast<std::size_t>(c)] == 0)
                break;
            std::uint64_t& mask = state.pairs[static_cast<std::size_t>(c)];
            // The cell can no longer belong to this pair, for example because an earlier list has
            // claimed it, so the drawing contradicts itself.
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
    // Steps found before the contradiction would explain an impossible board, so they are dropped
    // and the conflict alone is returned.
    const auto contradictory = [&] {
        next.outcome = Next::Outcome::Contradictory;
        next.steps.clear();
        return next;
    };
    // A token cut off from its partner says more than the dead ends that follow from it; then
    // whatever the techniques below the trials find. Both look on copies: what they find on
    // the way is for the steps to say.
    State reached = state;
    State settled = state;
    // The order picks which conflict gets reported, as each call fills it only on failure and the
    // first failure ends the test. Settle comes last and works on the real state, because the
    // steps have to start from a settled one.
    if (Reach(reached, nullptr, next.conflict) == Found::Failed || !Propagate(settled, next.conflict, false) || !Settle(state, next.conflict))
        return contradictory();
    // Taken after Settle, so cells that follow at once from the drawing are not mistaken for
    // progress made by a step.
    const int drawable = Drawable(state, lines);
    TechniqueStep step;
    Focus focus(static_cast<std::size_t>(puzzle_.cellCount()));
    int budget = kHintBudget;
    // One budget covers all the steps of a hint, so a long chain of reasoning cannot multiply the
    // time.
    while (!Solved(state) && budget > 0) {
        // The loose ends of the lines a player can draw.
        std::fill(focus.begin(), focus.end(), 0);
        for (std::size_t k = 0; k < puzzle_.pairs.size(); ++k) {
            const std::vector<int> line = Drawn(state, lines, k);
            const bool given = k < lines.size() && !lines[k].empty();
            // A line of more than one cell that ends on a token is complete and has no loose end
            // to grow from.
            if (line.size() == 1 || graph_.need[static_cast<std::size_t>(line.back())] != 1) {
                focus[static_cast<std::size_t>(line.back())] = 1;
                // The player may start an untouched pair at either token, so both are marked;
                // Drawn returned just one of them.
                if (!given && line.size() == 1)
                    focus[static_cast<std::size_t>(line.front() == puzzle_.pairs[k].a ? puzzle_.pairs[k].b : puzzle_.pairs[k].a)] = 1;
            }
        }
        const Found found = FindStep(state, step, next.conflict, &focus, &budget);
        if (found == Found::Failed)
            return contradictory();
        if (found == Found::Nothing)
            break;
        next.steps.push_back(std::move(step));
        // The line can now grow past what the drawing already implied, which is what the player
        // can act on.
        if (Drawable(state, lines) > drawable) {
            next.drawable = true;
            break;
        }
    }
    // Steps count as an outcome even if none made a line grow; drawable tells the two cases apart.
    // Stuck also covers a budget that ran out before the first step.
    next.outcome = !next.steps.empty() ? Next::Outcome::Step : Solved(state) ? Next::Outcome::Solved : Next::Outcome::Stuck;
    for (std::size_t k = 0; k < puzzle_.pairs.size(); ++k)
        next.lines.push_back(Drawn(state, lines, k));
    return next;
}

// Measures how open the level is: the share of usable cells that still have an undecided side once
// the simplest rules have run. With 20 usable cells of which 5 are open the result is 0.25.
double TechniqueSolver::OpenShareAtStart() const
{
    if (!graph_.usable)
        return 0;
    State state = graph_.Start();
    Conflict conflict;
    // All the work happens in the condition: Settle must run before each Forced sweep, and the
    // loop ends when nothing is forced or the position fails.
    while (Settle(state, conflict) && Forced(state, nullptr, nullptr) == Found::Changed) {
    }
    int usable = 0;
    int open = 0;
    for (int c = 0; c < puzzle_.cellCount(); ++c) {
        if (graph_.need[static_cast<std::size_t>(c)] == 0)
            continue;
        ++usable;
        const LinkGraph::Sides& s = graph_.sidesOf[static_cast<std::size_t>(c)];
        bool decided = true;
        for (int i = 0; i < s.count; ++i)
            decided = decided && state.side[static_cast<std::size_t>(s.edge[i])] != kUnknown;
        open += !decided;
    }
    // The check avoids dividing by zero on a board without usable cells.
    return usable > 0 ? static_cast<double>(open) / usable : 0;
}

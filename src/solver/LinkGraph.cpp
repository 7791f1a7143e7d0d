/*
 * Builds a graph of the sides between neighbouring usable cells and runs single deduction passes
 * over a board state. Side vectors are indexed by edge and pair vectors by cell, so a state must
 * be sized for this same graph. ShareSides and RuleOutLoops write what they find into the caller's
 * vectors and set `changed` without ever clearing it, while Reach only reads the state.
 */
#include "solver/LinkGraph.h"

#include <numeric>

LinkGraph::LinkGraph(const LinkPuzzle& puzzle)
{
    const auto cells = static_cast<std::size_t>(puzzle.cellCount());
    const int pairs = static_cast<int>(puzzle.pairs.size());
    usable = puzzle.wellFormed() && pairs <= kMaxPairs;
    sidesOf.resize(cells);
    need.assign(cells, 0);
    startPairs.assign(cells, 0);
    // An unusable puzzle keeps zeroed cells and no edges; going on could index with a token of -1
    // or shift past the mask.
    if (!usable)
        return;
    // Shifting a 64-bit value by 64 is undefined, so a full set of pairs is spelled out. Three
    // pairs give binary 111.
    const std::uint64_t all = pairs == kMaxPairs ? ~0ull : (1ull << pairs) - 1;
    for (int c = 0; c < puzzle.cellCount(); ++c) {
        if (puzzle.usable(c)) {
            need[static_cast<std::size_t>(c)] = 2;
            startPairs[static_cast<std::size_t>(c)] = all;
        }
    }
    // Runs after the plain cells are set, because it overwrites their values for the tokens.
    for (int k = 0; k < pairs; ++k) {
        for (const int token : {puzzle.pairs[static_cast<std::size_t>(k)].a, puzzle.pairs[static_cast<std::size_t>(k)].b}) {
            need[static_cast<std::size_t>(token)] = 1;
            startPairs[static_cast<std::size_t>(token)] = 1ull << k;
        }
    }
    const auto join = [&](int a, int b) {
        for (const int c : {a, b}) {
            Sides& s = sidesOf[static_cast<std::size_t>(c)];
            // The edge's index is the list's size before the push below, so both cells must record
            // it first.
            s.edge[s.count++] = static_cast<int>(edges.size());
        }
        edges.push_back({a, b});
    };
    for (int y = 0; y < puzzle.height; ++y) {
        for (int x = 0; x < puzzle.width; ++x) {
            const int c = puzzle.Index(x, y);
            if (!puzzle.usable(c))
                continue;
            // Joining only to x + 1 and y + 1 lists each side once. The width test stops c + 1
            // from wrapping into the next row.
            if (x + 1 < puzzle.width && puzzle.usable(c + 1))
                join(c, c + 1);
            if (y + 1 < puzzle.height && puzzle.usable(c + puzzle.width))
                join(c, c + puzzle.width);
        }
    }
}

int LinkGraph::ShareSides(std::vector<std::uint8_t>& side, std::vector<std::uint64_t>& pairs, bool& changed) const
{
    for (std::size_t e = 0; e < edges.size(); ++e) {
        if (side[e] == kOff)
            continue;
        std::uint64_t& a = pairs[static_cast<std::size_t>(edges[e].a)];
        std::uint64_t& b = pairs[static_cast<std::size_t>(edges[e].b)];
        const std::uint64_t both = a & b;
        if (side[e] == kOn) {
            if (both == 0)
                return static_cast<int>(e);
            // Masks 011 and 110 both become 010. A narrowing here can affect edges already passed,
            // which takes another call to pick up.
            if (a != both || b != both) {
                a = b = both;
                changed = true;
            }
        } else if (both == 0) {
            side[e] = kOff;
            changed = true;
        }
    }
    return -1;
}

void LinkGraph::Reach(const State& state, int pair, int from, std::vector<std::uint8_t>& reached,
                      std::vector<int>& queue) const
{
    const std::uint64_t bit = 1ull << pair;
    reached.assign(sidesOf.size(), 0);
    queue.assign(1, from);
    reached[static_cast<std::size_t>(from)] = 1;
    // The queue is never popped; q walks it while cells are appended, and the reached marks let
    // each cell in once.
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const int c = queue[q];
        const Sides& sides = sidesOf[static_cast<std::size_t>(c)];
        for (int i = 0; i < sides.count; ++i) {
            if (state.side[static_cast<std::size_t>(sides.edge[i])] == kOff)
                continue;
            const int n = Other(sides.edge[i], c);
            if (!reached[static_cast<std::size_t>(n)] && (state.pairs[static_cast<std::size_t>(n)] & bit)) {
                reached[static_cast<std::size_t>(n)] = 1;
                queue.push_back(n);
            }
        }
    }
}

int LinkGraph::RuleOutLoops(std::vector<std::uint8_t>& side, LinePieces& pieces, bool& changed) const
{
    // All decided sides are joined before any undecided one is judged. The pieces must arrive
    // unjoined, or a side joined earlier would look like a loop.
    for (std::size_t e = 0; e < edges.size(); ++e) {
        if (side[e] == kOn && !pieces.Join(edges[e].a, edges[e].b))
            return static_cast<int>(e);
    }
    for (std::size_t e = 0; e < edges.size(); ++e) {
        if (side[e] == kUnknown && pieces.Find(edges[e].a) == pieces.Find(edges[e].b)) {
            side[e] = kOff;
            changed = true;
        }
    }
    return -1;
}

LinePieces::LinePieces(std::size_t cells) : parent_(cells) { std::iota(parent_.begin(), parent_.end(), 0); }

int LinePieces::Find(int c)
{
    // Each step points c at its grandparent, which shortens later searches: in 0→1→2→3, Find(0)
    // links 0 to 2, then 2 to 3.
    while (parent_[static_cast<std::size_t>(c)] != c)
        c = parent_[static_cast<std::size_t>(c)] = parent_[static_cast<std::size_t>(parent_[static_cast<std::size_t>(c)])];
    return c;
}

bool LinePieces::Join(int a, int b)
{
    a = Find(a);
    b = Find(b);
    if (a == b)
        return false;
    parent_[static_cast<std::size_t>(a)] = b;
    return true;
}

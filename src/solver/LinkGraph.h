// A puzzle as the deduction solvers see it: the sides between neighbouring usable cells, how
// many line sides each cell takes, and the pairs each cell may belong to at the start.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/LinkPuzzle.h"

class LinePieces;

struct LinkGraph {
    // At most this many pairs: a cell's possible pairs are a 64-bit mask.
    static constexpr int kMaxPairs = 64;
    // What is known of a side.
    enum Known : std::uint8_t { kUnknown = 0, kOn = 1, kOff = 2 };
    // What is known of a board: each side, and the pairs each cell may still belong to.
    struct State {
        std::vector<std::uint8_t> side;
        std::vector<std::uint64_t> pairs;
    };

    struct Edge {
        int a = 0;
        int b = 0;
    };
    // A cell's sides (edge indices).
    struct Sides {
        int edge[4] = {-1, -1, -1, -1};
        int count = 0;
    };

    explicit LinkGraph(const LinkPuzzle& puzzle);

    // Nothing decided yet.
    State Start() const { return {std::vector<std::uint8_t>(edges.size(), kUnknown), startPairs}; }
    int Other(int edge, int cell) const
    {
        const Edge& e = edges[static_cast<std::size_t>(edge)];
        return e.a == cell ? e.b : e.a;
    }

    // The two cells of a line side belong to one pair: their possible pairs narrow to those
    // both allow, and a side between cells that share none is ruled out. Returns a side on
    // between cells that share none, or -1.
    int ShareSides(std::vector<std::uint8_t>& side, std::vector<std::uint64_t>& pairs, bool& changed) const;
    // A side between two cells of one piece would close a loop, so it is ruled out. Fills
    // pieces with the line pieces; returns a side on that closes one, or -1.
    int RuleOutLoops(std::vector<std::uint8_t>& side, LinePieces& pieces, bool& changed) const;
    // The cells pair `pair` reaches from `from` over sides not ruled out, through cells that
    // may be its: 1 in `reached` for each (`queue` is working room, kept to save allocations).
    void Reach(const State& state, int pair, int from, std::vector<std::uint8_t>& reached, std::vector<int>& queue) const;

    // Well formed and within kMaxPairs; the rest is empty otherwise.
    bool usable = true;
    std::vector<Edge> edges;
    std::vector<Sides> sidesOf;
    // 1 for a token cell, 2 for a plain one, 0 for a hole.
    std::vector<std::uint8_t> need;
    std::vector<std::uint64_t> startPairs;
};

// Line pieces joined so far, to tell a side that would close a loop.
class LinePieces {
public:
    explicit LinePieces(std::size_t cells);
    int Find(int c);
    // False when a and b were one piece already.
    bool Join(int a, int b);

private:
    std::vector<int> parent_;
};

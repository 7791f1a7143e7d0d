// A level reduced to what its solutions depend on: the board's size, its holes and the two
// token cells of each pair, cells by list index x + y × width.
#pragma once

#include <cstdint>
#include <vector>

#include "model/GameLevel.h"
#include "model/LatticeCoord.h"

struct LinkPuzzle {
    struct Pair {
        int a = -1;
        int b = -1;
    };

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> hole;
    // In the level's pair order; a pair whose tokens are not both set has -1 for a missing one.
    std::vector<Pair> pairs;

    static LinkPuzzle FromLevel(const GameLevel& level);

    int cellCount() const { return width * height; }
    int Index(int x, int y) const { return x + y * width; }
    LatticeCoord Coord(int cell) const { return {cell % width, cell / width}; }
    bool usable(int cell) const { return hole[static_cast<std::size_t>(cell)] == 0; }
    // Whether every pair has two distinct usable token cells and no cell holds two tokens:
    // only such a puzzle can have a solution.
    bool wellFormed() const;
};

// What tells puzzles apart and what makes a board look made by hand rather than striped.
//
// A puzzle's canonical form is the same for every turn and mirror of its board and every
// renaming of its colours: of the eight turned and mirrored boards, the least when each is
// written row by row with holes, empty cells and tokens, colours numbered in order of first
// appearance. Two levels with one form are one puzzle.
//
// A straight cell is a cell a line crosses without turning, across or down the board. A level
// is striped when over kStripedShare of its straight cells run one way: rows of parallel lines.
#pragma once

#include <string>

#include "generator/LevelQuality.h"
#include "solver/LinkPuzzle.h"

class LevelVariety {
public:
    static constexpr double kStripedShare = 0.8;

    static std::string CanonicalForm(const LinkPuzzle& puzzle);

    struct Straights {
        int across = 0;
        int down = 0;
        // The share of the straight cells that run the commoner way: 0.5 for an even mix, up
        // to 1; 0.5 when there are none.
        double commonerShare() const;
        bool striped() const { return commonerShare() > kStripedShare; }
    };
    static Straights StraightCells(const LinkPuzzle& puzzle, const LevelQuality::Lines& lines);

    // Lines that run straight from end to end along an edge of the board.
    static int EdgeLines(const LinkPuzzle& puzzle, const LevelQuality::Lines& lines);
};

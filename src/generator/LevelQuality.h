// The rules a level meets beyond having one solution, so that every pair is worth drawing and
// the board holds as many pairs as hand-made boards of its size do:
// - every line has at least three cells, and the two tokens of a pair touch only when their
//   line has at least six;
// - the pairs number at most one per seven usable cells on boards seven cells wide or more
//   (one per six on narrower ones), and at least one per fourteen.
// Over a whole pack, lines of exactly three cells are at most 8 % of the pairs, and the
// levels' shortest lines are at least four cells long on average.
#pragma once

#include <string>
#include <vector>

#include "model/GameLevel.h"
#include "solver/LinkPuzzle.h"

class LevelQuality {
public:
    static constexpr int kShortestLine = 3;
    static constexpr int kTouchingEndsLine = 6;
    static constexpr double kMostThreeCellShare = 0.08;
    static constexpr double kLeastMeanShortest = 4.0;

    // Each pair's line, token a first, cells numbered as the puzzle numbers them.
    using Lines = std::vector<std::vector<int>>;

    // The pairs a board allows.
    static int MostPairs(const LinkPuzzle& puzzle);
    static int LeastPairs(const LinkPuzzle& puzzle);
    static int UsableCells(const LinkPuzzle& puzzle);

    struct Fault {
        // The pair, in the level's order; -1 for the level as a whole.
        int pair = -1;
        // "a line of 2 cells (at least 3)", "its tokens touch and its line has 4 cells (at least 6)",
        // "9 pairs on 25 usable cells (at most 4: one per 6 cells)".
        std::string what;
    };
    // Whether the lines break none of the rules of a level.
    static bool Meets(const LinkPuzzle& puzzle, const Lines& lines);
    static std::vector<Fault> Faults(const LinkPuzzle& puzzle, const Lines& lines);
    // The same for a level, by its stored lines, each fault as "pairs[k] (Ruby), [x, y] to [x, y]: ...".
    static std::vector<std::string> Faults(const GameLevel& level);
    static Lines StoredLines(const GameLevel& level, const LinkPuzzle& puzzle);

    // The figures of a set of levels that the pack's rules are about.
    struct Figures {
        int levels = 0;
        int pairs = 0;
        int threeCellLines = 0;
        long long shortestSum = 0;
        double cellsPerPairSum = 0;

        void Add(const LinkPuzzle& puzzle, const Lines& lines);
        double threeCellShare() const { return pairs > 0 ? static_cast<double>(threeCellLines) / pairs : 0.0; }
        double meanShortest() const { return levels > 0 ? static_cast<double>(shortestSum) / levels : 0.0; }
        double meanPairs() const { return levels > 0 ? static_cast<double>(pairs) / levels : 0.0; }
        double meanCellsPerPair() const { return levels > 0 ? cellsPerPairSum / levels : 0.0; }
    };
    // "lines of 3 cells are 9.1 % of the pairs (at most 8 %)", "the shortest lines are 3.2 cells
    // long on average (at least 4)"; none when the set meets both.
    static std::vector<std::string> PackFaults(const Figures& figures);
};

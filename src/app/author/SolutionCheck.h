// Whether a level's stored lines are a real solution: every pair joined by its line, every
// usable cell covered, no cell on two lines, and the play's own tally counting it won.
#pragma once

#include <string>
#include <vector>

#include "model/GameLevel.h"
#include "solver/SolutionCounter.h"

class SolutionCheck {
public:
    // The faults, "pairs[k] (Ruby): ..." or "cell [x, y] ...", one for each pair whose line is
    // wrong, else the first cell no line covers; none when the lines solve the level.
    static std::vector<std::string> Faults(const GameLevel& level);

    // "several solutions; two of them differ at cell [x, y]", "no solution", "too large ...",
    // or empty for one solution.
    static std::string CountFault(const SolutionCounter::Solved& solved, const LinkPuzzle& puzzle);

    // Gives each pair its line of the solver's first solution; whether any line changed.
    static bool TakeLines(GameLevel& level, const SolutionCounter::Solved& solved, const LinkPuzzle& puzzle);
};

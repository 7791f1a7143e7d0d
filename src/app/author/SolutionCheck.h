// Whether a level's stored lines are a real solution: every pair joined by its line, every
// usable cell covered, no cell on two lines, and the play's own tally counting it won.
#pragma once

#include <string>
#include <vector>

#include "model/GameLevel.h"

class SolutionCheck {
public:
    // The faults, "pairs[k] (Ruby): ..." or "cell [x, y] ...", one for each pair whose line is
    // wrong, else the first cell no line covers; none when the lines solve the level.
    static std::vector<std::string> Faults(const GameLevel& level);
};

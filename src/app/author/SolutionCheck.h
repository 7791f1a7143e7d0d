// Whether a level's stored lines are a real solution: every pair joined by its line, every
// usable cell covered, no cell on two lines, and the play's own tally counting it won.
#pragma once

#include <string>

#include "model/GameLevel.h"

class SolutionCheck {
public:
    // The first fault, "pairs[k] (Ruby): ..." or "cell [x, y] ...", empty when the lines solve the level.
    static std::string FirstFault(const GameLevel& level);
};

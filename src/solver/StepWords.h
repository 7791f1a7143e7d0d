// The sentences that say a technique step or a lost position, in a player's words: the hint
// shows them and `crystal-author rate --steps` prints them.
#pragma once

#include <string>
#include <vector>

#include "solver/TechniqueSolver.h"

namespace StepWords {

// One sentence for the step; names holds each pair's item name, in the puzzle's pair order.
std::string Sentence(const TechniqueStep& step, const std::vector<std::string>& names);
// One sentence for what makes a position impossible.
std::string Sentence(const Conflict& conflict, const std::vector<std::string>& names);

} // namespace StepWords

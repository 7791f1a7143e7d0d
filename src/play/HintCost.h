// What hints cost a play: a step shown costs the third star, a line that a hint joins costs
// it too, and beyond an allowance that grows with the board (or from the third joined line
// on) the second goes as well. A play without hints keeps what its time earns.
#pragma once

#include <string>

struct HintCost {
    // Steps, warnings and lines to rethink that a hint showed.
    int stepsShown = 0;
    // Lines whose last cells a hint drew, joining them.
    int linesJoined = 0;
    // Steps shown up to this many keep two stars: one per pair of the level, at least three.
    int stepAllowance = 3;

    static constexpr int kLinesForTwoStars = 2;

    static HintCost ForPairs(int pairs);
    bool any() const { return stepsShown > 0 || linesJoined > 0; }
    // The most stars the play can earn.
    int StarCap() const;
    // The rule, in the words the complete screen shows: "Hints: up to 5 steps and 2 lines keep 2 stars".
    std::string RuleText() const;
    // What was taken and what it left: "Hints: 3 steps, 1 line: 2 stars at most".
    std::string SummaryText() const;
};

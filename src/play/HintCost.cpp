/*
 * Turns the steps and lines that hints gave into a cap on the stars, and words the rule and its
 * result.
 */
#include "play/HintCost.h"

#include <algorithm>

namespace {

std::string Counted(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

} // namespace

HintCost HintCost::ForPairs(int pairs)
{
    HintCost cost;
    cost.stepAllowance = std::max(3, pairs);
    return cost;
}

// With 5 pairs, 5 steps and 2 lines still leave 2 stars; a sixth step or a third line leaves 1.
int HintCost::StarCap() const
{
    if (!any())
        return 3;
    return stepsShown > stepAllowance || linesJoined > kLinesForTwoStars ? 1 : 2;
}

std::string HintCost::RuleText() const
{
    return "Hints: up to " + Counted(stepAllowance, "step", "steps") + " and " +
           Counted(kLinesForTwoStars, "line", "lines") + " keep 2 stars";
}

std::string HintCost::SummaryText() const
{
    const int cap = StarCap();
    return "Hints: " + Counted(stepsShown, "step", "steps") + ", " + Counted(linesJoined, "line", "lines") + ": " +
           Counted(cap, "star", "stars") + " at most";
}

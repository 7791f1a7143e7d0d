/*
 * Builds player-facing sentences by switching on a technique or a conflict kind and joining fixed
 * phrases with a pair's name and a singular or plural wording chosen by cell count. The sentence
 * for a refuted trial has two halves: the way that was tried, and what it led to, which
 * Consequence words in the conditional. The second Sentence overload words the same conflict kinds
 * as present facts about the board. Nothing is stored; names come from the caller's list by pair
 * index.
 */
#include "solver/StepWords.h"

namespace {

// Falls back to a neutral name both for an unknown pair (-1) and for a names list shorter than the
// puzzle's pairs. The sign is tested before the cast, which would turn -1 into a huge index.
std::string NameOf(int pair, const std::vector<std::string>& names)
{
    return pair >= 0 && pair < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(pair)] : "This pair";
}

// "this cell" or "these cells".
std::string Cells(std::size_t count) { return count == 1 ? "this cell" : "these cells"; }

// What a way tried would lead to, as the end of "If ..., ___."
std::string Consequence(const Conflict& conflict, int pair, const std::vector<std::string>& names)
{
    const bool one = conflict.cells.size() == 1;
    switch (conflict.kind) {
    case Conflict::Kind::DeadEnd:
        // "Its" points back to the pair named in the first half, as in "If Ruby went this way, its
        // line would be stuck in the marked cell". Another pair is named outright, and a conflict
        // without a pair becomes "a line".
        return (conflict.pair == pair ? std::string("its") : conflict.pair >= 0 ? NameOf(conflict.pair, names) + "'s" : std::string("a")) +
               " line would be stuck in the marked cell";
    case Conflict::Kind::WalledIn: return NameOf(conflict.pair, names) + "'s token would be walled in";
    case Conflict::Kind::Unfillable: return one ? "the marked cell could not be filled" : "the marked cells could not be filled";
    case Conflict::Kind::Crowded: return "too many lines would meet in the marked cell";
    case Conflict::Kind::LinesMeet: return "two lines would run into each other";
    case Conflict::Kind::Loop: return "a line would close on itself";
    case Conflict::Kind::TokensCut:
        return (conflict.pair == pair ? std::string("its") : NameOf(conflict.pair, names) + "'s") + " tokens would be cut apart";
    case Conflict::Kind::Unreachable: return one ? "no line could reach the marked cell" : "no line could reach the marked cells";
    case Conflict::Kind::SharedGap: return NameOf(conflict.pair, names) + " and another line would both need the marked cell";
    case Conflict::Kind::None: break;
    }
    // Kind None ends up here, so the "If" half still gets an ending.
    return "the board could not be finished";
}

} // namespace

std::string StepWords::Sentence(const TechniqueStep& step, const std::vector<std::string>& names)
{
    // A step can lack a pair: a narrow cell or a tried side may be decided while several pairs
    // could still own it. The wording then speaks of a line instead of a name.
    const bool known = step.pair >= 0;
    const std::string name = NameOf(step.pair, names);
    const std::string line = known ? name + "'s line" : "the line";
    switch (step.technique) {
    case Technique::TokenOneWay: return name + "'s token has only one free neighbour, so its line must go there.";
    case Technique::EndOneWay: return "This cell has one way out, so " + line + " must go on here.";
    case Technique::NarrowCell:
        return "This cell has only two open sides, so " + (known ? line : std::string("a line")) + " must pass through it this way.";
    case Technique::OnlyOneReaches: return "Only " + name + " can reach " + Cells(step.cells.size()) + ".";
    case Technique::OutOfReach: return name + " cannot reach " + Cells(step.cells.size()) + ".";
    case Technique::Gap:
        return name + " must pass through " + (step.cells.size() == 1 ? "this gap" : "these cells") + ", or its tokens are cut apart.";
    case Technique::OnlyOneFits:
        return "Only " + name + " can fill " + Cells(step.cells.size()) + (step.cells.size() == 1 ? ": any other line would be stuck in it."
                                                                                                 : ": any other line would be stuck in them.");
    case Technique::Contradiction:
    case Technique::LookAhead: {
        // The sentence states the way that failed, which is the opposite of what the step decides:
        // a side tried on and refuted is now off.
        const std::string assumed = known ? name + (step.tried.on ? " went this way" : " did not go this way")
                                    : step.tried.on ? "a line ran between these two cells"
                                                    : "no line ran between these two cells";
        // A look-ahead trial may use further trials inside it, so its conflict is not an immediate
        // consequence of the way tried.
        const std::string later = step.technique == Technique::LookAhead ? "a few steps on, " : "";
        return "If " + assumed + ", " + later + Consequence(step.conflict, step.pair, names) + ".";
    }
    }
    return {};
}

std::string StepWords::Sentence(const Conflict& conflict, const std::vector<std::string>& names)
{
    switch (conflict.kind) {
    case Conflict::Kind::DeadEnd:
        return (conflict.pair >= 0 ? NameOf(conflict.pair, names) + "'s line" : std::string("This line")) + " is stuck here.";
    case Conflict::Kind::WalledIn: return NameOf(conflict.pair, names) + "'s token is walled in.";
    case Conflict::Kind::Unfillable:
        // The cells are the whole pocket the solver grew around the failing cell, so their number
        // varies; hence the wordings for one, two and more.
        return conflict.cells.size() == 1   ? "This cell can no longer be filled."
               : conflict.cells.size() == 2 ? "These two cells can no longer be filled."
                                            : "These cells can no longer be filled.";
    case Conflict::Kind::Crowded: return "Too many lines meet in this cell.";
    case Conflict::Kind::LinesMeet: return "Two lines run into each other here.";
    case Conflict::Kind::Loop: return "A line closes on itself here.";
    case Conflict::Kind::TokensCut: return NameOf(conflict.pair, names) + "'s tokens can no longer be joined.";
    case Conflict::Kind::Unreachable:
        return conflict.cells.size() == 1   ? "This cell can no longer be reached."
               : conflict.cells.size() == 2 ? "These two cells can no longer be reached."
                                            : "These cells can no longer be reached.";
    case Conflict::Kind::SharedGap: return NameOf(conflict.pair, names) + " and another line both have to pass through this cell.";
    case Conflict::Kind::None: break;
    }
    // Kind None gives an empty string; unlike Consequence, this has no started sentence to finish.
    return {};
}

// The hint of a play, as a teacher gives it: first a warning when the player's lines have lost
// the board (and the cause marked), then a line that must be rethought, else the next small
// step from the lines so far, marked on the board and said in one sentence. Pressed again it
// draws what that step and the ones it leads to decide, as far as the first cells that can be
// drawn from a token; a warning is taken by taking up the line at fault.
#pragma once

#include "model/GameLevel.h"
#include "model/LatticeCoord.h"
#include "play/HintCost.h"
#include "play/LineRules.h"
#include "solver/LinkPuzzle.h"
#include "solver/TechniqueSolver.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class HintCoach {
public:
    struct Advice {
        enum class Kind {
            Step,    // a deduction: `decided` are what it decides
            Lost,    // the board can no longer be solved: `reasons` show why
            Rethink, // a line disagrees with the solution: `reasons` are its cells
        };
        Kind kind = Kind::Step;
        // The pair it is about, by its place in the level: the step's (none when the step
        // decides a line piece before its pair is known), or the line to take up.
        std::optional<size_t> pair;
        // Marked in the pair's colour.
        std::vector<LatticeCoord> decided;
        // Outlined.
        std::vector<LatticeCoord> reasons;
        std::string sentence;
        // What the next press does.
        std::string offer;
    };
    // What the hint has to say for a position, and the lines it lays when taken.
    struct Plan {
        Advice advice;
        LineRules::Laying lay;
    };

    // A new play of the level: its solution is what the lines are measured against.
    void Begin(const GameLevel& level);
    // The plan for these lines; none when there is nothing to say (every line as the solution
    // has it, or a level the coach cannot read).
    std::optional<Plan> Advise(const LineRules::Lines& lines) const;

    // The play's hint, pressed: shows the advice for the rules' lines, or with advice shown for
    // these very lines takes it. False when there was nothing to show or take.
    bool Press(LineRules& rules);
    // Takes the advice shown, if it is still for the rules' lines (Enter).
    bool Take(LineRules& rules);
    // The advice shown, none when nothing is shown.
    const Advice* shown() const { return _plan ? &_plan->advice : nullptr; }
    // Forgets the advice shown when the lines are no longer those it was given for.
    void Forget(const LineRules::Lines& lines);
    const HintCost& cost() const { return _cost; }

private:
    // Whether the line is the start of the pair's solution from one of its tokens.
    bool Agrees(size_t pair, const std::vector<LatticeCoord>& line) const;
    // The advice that takes up a line that leaves the solution, with its cause.
    Advice TakeUp(Advice::Kind kind, size_t pair, std::vector<LatticeCoord> reasons, std::string sentence) const;
    std::vector<LatticeCoord> Coords(const std::vector<int>& cells) const;

    LinkPuzzle _puzzle;
    std::optional<TechniqueSolver> _solver;
    // Each pair's item name, in the level's order: the sentences' words.
    std::vector<std::string> _names;
    // Each pair's line from token a to token b, as the level's one solution has it.
    std::vector<std::vector<LatticeCoord>> _solution;
    std::optional<Plan> _plan;
    LineRules::Lines _planFor;
    HintCost _cost;
};

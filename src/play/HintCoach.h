// The hint of a play, as a teacher gives it: first a warning when the player's lines have lost
// the board (and the cause marked), then a line that must be rethought, else the next small
// step from the lines so far, marked on the board and said in one sentence. A second press
// takes what is shown: the step's cells drawn as lines, or the line at fault taken up.
#pragma once

#include "model/GameLevel.h"
#include "model/LatticeCoord.h"
#include "play/HintCost.h"
#include "play/LineRules.h"
#include "solver/LinkPuzzle.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class HintCoach {
public:
    struct Advice {
        enum class Kind {
            Step,    // the next deduction: `decided` belong to the pair's line
            Lost,    // the board can no longer be solved: `reasons` show why
            Rethink, // the pair's line disagrees with the solution: `reasons` are its cells
        };
        Kind kind = Kind::Step;
        // The pair the advice is about, by its place in the tally: the step's, or the line to take up.
        size_t pair = 0;
        // Marked in the pair's colour.
        std::vector<LatticeCoord> decided;
        // Outlined.
        std::vector<LatticeCoord> reasons;
        std::string sentence;
        // What a second press does.
        std::string offer;
    };

    // A new play of the level: its solution is what the advice measures lines against.
    void Begin(const GameLevel& level);
    // What a hint says for these lines; none when every line is as the solution has it.
    std::optional<Advice> Advise(const LineRules::Lines& lines) const;
    // The pair's line once the advice is taken: for a step, drawn along the solution over the
    // decided cells from the token it starts at; for a line at fault, taken up.
    std::vector<LatticeCoord> LineAfter(const Advice& advice, const LineRules::Lines& lines) const;

    // The play's hint, pressed: shows the advice for the rules' lines, or with advice shown for
    // these very lines takes it. False when there was nothing to show or take.
    bool Press(LineRules& rules);
    // Takes the advice shown, if it is still for the rules' lines.
    bool Take(LineRules& rules);
    // The advice shown, none when nothing is shown.
    const std::optional<Advice>& shown() const { return _shown; }
    // Forgets the advice shown when the lines are no longer those it was given for.
    void Forget(const LineRules::Lines& lines);
    const HintCost& cost() const { return _cost; }

private:
    // Whether the line is the start of the pair's solution from one of its tokens.
    bool Agrees(size_t pair, const std::vector<LatticeCoord>& line) const;
    // The pair's solution read from `from`, which is one of its tokens.
    std::vector<LatticeCoord> SolutionFrom(size_t pair, LatticeCoord from) const;
    std::optional<Advice> LostBoard(const LineRules::Lines& lines) const;
    std::optional<Advice> NextStep(const LineRules::Lines& lines) const;
    const std::string& NameOf(size_t pair) const { return _names[pair]; }

    LinkPuzzle _puzzle;
    std::vector<std::string> _names;
    // Each pair's line from token a to token b, as the level's one solution has it.
    std::vector<std::vector<LatticeCoord>> _solution;
    std::optional<Advice> _shown;
    LineRules::Lines _shownFor;
    HintCost _cost;
};

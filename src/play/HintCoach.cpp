/*
 * Turns the player's lines into one piece of advice with the lines to lay for it, and lays them on
 * a second press. Begin loads the puzzle, the solver and a reference solution. Advise changes
 * nothing: it measures the lines against that solution and asks the solver for the next step.
 * Press stores the plan together with the lines it was made for, and Take lays it while those
 * lines still stand. Names, solution and lines share the level's pair order, so one index serves
 * them.
 */
#include "play/HintCoach.h"

#include "solver/SolutionCounter.h"
#include "solver/StepWords.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

// The old solver, names, solution and plan go before the puzzle is checked, so a malformed level
// leaves no solver and Advise returns none instead of speaking about the previous level.
void HintCoach::Begin(const GameLevel& level)
{
    _puzzle = LinkPuzzle::FromLevel(level);
    _solver.reset();
    _names.clear();
    _solution.clear();
    _plan.reset();
    _planFor.clear();
    _cost = HintCost::ForPairs(static_cast<int>(level.targetPoints.size()));
    if (!_puzzle.wellFormed())
        return;
    _solver.emplace(_puzzle);
    for (const TargetPointPtr& pair : level.targetPoints)
        _names.push_back(pair && pair->item ? pair->item->itemName : std::string("This pair"));

    // The stored lines, each read from token a; a level without them is solved here once.
    bool stored = true;
    for (size_t k = 0; stored && k < level.targetPoints.size(); ++k) {
        const TargetPointInfo& pair = *level.targetPoints[k];
        std::vector<LatticeCoord> line = pair.lineLatticeCoords;
        // A line stored from token b is turned round: (2,0) (1,0) (0,0) with token a at (0,0)
        // becomes (0,0) (1,0) (2,0). The check below looks at the length and the two ends, not at
        // the cells between.
        if (line.size() >= 2 && line.back().Equal(pair.lattice01Coord))
            std::reverse(line.begin(), line.end());
        stored = line.size() >= 2 && line.front().Equal(pair.lattice01Coord) && line.back().Equal(pair.lattice02Coord);
        _solution.push_back(std::move(line));
    }
    if (stored)
        return;
    // The loop may have stopped part way, with the line that failed already pushed, so the list is
    // emptied before the solved lines go in.
    _solution.clear();
    for (const std::vector<int>& cells : SolutionCounter(_puzzle).Solve().lines)
        _solution.push_back(Coords(cells));
}

std::vector<LatticeCoord> HintCoach::Coords(const std::vector<int>& cells) const
{
    std::vector<LatticeCoord> coords;
    for (const int c : cells)
        coords.push_back(_puzzle.Coord(c));
    return coords;
}

// True when the line is a prefix of the solution read from the token the player started at. With
// the solution A B C D, the line D C agrees and D B does not; an empty line agrees with anything.
bool HintCoach::Agrees(size_t pair, const std::vector<LatticeCoord>& line) const
{
    if (line.empty())
        return true;
    // A copy, because it may be reversed and the stored one must keep running from a to b.
    std::vector<LatticeCoord> solution = _solution[pair];
    if (solution.empty())
        return false;
    if (!solution.front().Equal(line.front()))
        std::reverse(solution.begin(), solution.end());
    // The length is tested first: std::equal would otherwise read past the end of a shorter
    // solution.
    return line.size() <= solution.size() && std::equal(line.begin(), line.end(), solution.begin());
}

// Shared by the Lost and Rethink warnings. `decided` stays empty, since these take a line up and
// draw nothing.
HintCoach::Advice HintCoach::TakeUp(Advice::Kind kind, size_t pair, std::vector<LatticeCoord> reasons,
                                    std::string sentence) const
{
    Advice advice;
    advice.kind = kind;
    advice.pair = pair;
    advice.reasons = std::move(reasons);
    advice.sentence = std::move(sentence);
    advice.offer = "Hint again to take up the " + _names[pair] + " line.";
    return advice;
}

// Tries its cases in order: a lost board, a line off the solution, the solver's step, and last a
// piece of the solution itself. A later case relies on the earlier ones having returned; from the
// solver's step on, each line is known to be a prefix of its solution.
std::optional<HintCoach::Plan> HintCoach::Advise(const LineRules::Lines& lines) const
{
    // These size checks guard the per-pair indexing below, also when solving in Begin gave no full
    // set of lines.
    if (!_solver || _solution.size() != _puzzle.pairs.size() || lines.size() != _puzzle.pairs.size())
        return std::nullopt;
    std::vector<std::vector<int>> cells;
    std::vector<size_t> astray; // the lines that leave the solution
    for (size_t k = 0; k < lines.size(); ++k) {
        cells.emplace_back();
        for (const LatticeCoord& c : lines[k])
            cells.back().push_back(_puzzle.Index(c.x, c.y));
        if (!Agrees(k, lines[k]))
            astray.push_back(k);
    }
    const TechniqueSolver::Next next = _solver->NextStep(cells);
    Plan plan;
    if (next.outcome == TechniqueSolver::Next::Outcome::Contradictory && !astray.empty()) {
        // The line at fault: the conflict's own if it is astray, else the astray line nearest its cells.
        const std::vector<LatticeCoord> cause = Coords(next.conflict.cells);
        // The distance is counted in columns plus rows: (2,3) to (4,4) is 2 + 1 = 3. A tie keeps
        // the earlier line, and a conflict without cells leaves the first astray line chosen.
        size_t fault = astray.front();
        int nearest = std::numeric_limits<int>::max();
        for (const size_t k : astray)
            for (const LatticeCoord& c : lines[k])
                for (const LatticeCoord& r : cause)
                    if (const int d = std::abs(c.x - r.x) + std::abs(c.y - r.y); d < nearest) {
                        nearest = d;
                        fault = k;
                    }
        // The sign is tested before the cast, as a negative pair would turn into a huge index.
        if (next.conflict.pair >= 0 &&
            std::find(astray.begin(), astray.end(), static_cast<size_t>(next.conflict.pair)) != astray.end())
            fault = static_cast<size_t>(next.conflict.pair);
        plan.advice = TakeUp(Advice::Kind::Lost, fault, cause, StepWords::Sentence(next.conflict, _names));
        // An empty line in the laying takes the pair's line off the board.
        plan.lay.emplace_back(fault, std::vector<LatticeCoord>{});
        return plan;
    }
    // No contradiction was found, yet a line leaves the solution. One line is named at a time, the
    // first in the level's order.
    if (!astray.empty()) {
        const size_t k = astray.front();
        plan.advice = TakeUp(Advice::Kind::Rethink, k, lines[k],
                             "Rethink the " + _names[k] + " line: the board cannot be finished with it as it is.");
        plan.advice.offer = "Hint again to take it up.";
        plan.lay.emplace_back(k, std::vector<LatticeCoord>{});
        return plan;
    }
    // A line is drawn once it leaves its token.
    for (size_t k = 0; k < next.lines.size() && k < lines.size(); ++k)
        if (next.lines[k].size() >= 2 && next.lines[k].size() > lines[k].size())
            plan.lay.emplace_back(k, Coords(next.lines[k]));
    if (!next.steps.empty()) {
        // The steps run on until one decides cells that can be drawn: of them the first that
        // decides some of the cells drawn is said, so that the words go with what is drawn.
        const auto drawnBy = [&](const TechniqueStep& step) {
            if (step.technique == Technique::OutOfReach)
                return false;
            // Cells count from the line's present end on, so a step about cells already drawn does
            // not match. A step without a pair may match any line in the laying, a step with one
            // just its own.
            for (const auto& [k, line] : plan.lay)
                if (step.pair < 0 || static_cast<size_t>(step.pair) == k)
                    for (size_t i = lines[k].size(); i < line.size(); ++i)
                        for (const int c : step.cells)
                            if (line[i].Equal(_puzzle.Coord(c)))
                                return true;
            return false;
        };
        const auto says = std::find_if(next.steps.begin(), next.steps.end(), drawnBy);
        // With no step matching what is drawn, the last one is said, being where the chain of
        // steps arrived.
        const TechniqueStep& step = says != next.steps.end() ? *says : next.steps.back();
        // Cells a pair cannot reach are not its: they are not shown in its colour.
        if (step.pair >= 0 && step.technique != Technique::OutOfReach)
            plan.advice.pair = static_cast<size_t>(step.pair);
        plan.advice.decided = Coords(step.cells);
        plan.advice.reasons = Coords(step.reason);
        plan.advice.sentence = StepWords::Sentence(step, _names);
    } else if (!plan.lay.empty()) {
        // Every line is decided by what is drawn: nothing left to work out.
        for (const auto& [k, line] : plan.lay)
            plan.advice.decided.insert(plan.advice.decided.end(),
                                       line.begin() + static_cast<std::ptrdiff_t>(lines[k].size()), line.end());
        plan.advice.sentence = "The lines left have only one way to go.";
    }
    if (plan.lay.empty() && next.outcome != TechniqueSolver::Next::Outcome::Solved) {
        // Nothing the techniques decide can be drawn from the tokens the lines start at (or they
        // find nothing): a line goes on along the solution, the step's over the cells it decides.
        std::optional<size_t> k = plan.advice.pair;
        // A line as long as its solution has nowhere to go on, so the step's pair is dropped and
        // the loop below takes the first unfinished one.
        if (k && lines[*k].size() >= _solution[*k].size())
            k.reset();
        for (size_t j = 0; !k && j < lines.size(); ++j)
            if (lines[j].size() < _solution[j].size())
                k = j;
        if (!k)
            return std::nullopt;
        std::vector<LatticeCoord> line = _solution[*k];
        if (!lines[*k].empty() && !line.front().Equal(lines[*k].front()))
            std::reverse(line.begin(), line.end());
        // At least one cell more than now, and at least two so that the line leaves its token. An
        // empty line reaches 2; a line of 3 cells with a decided cell at index 5 reaches 6.
        size_t reach = std::max<size_t>(lines[*k].size() + 1, 2);
        for (const LatticeCoord& d : plan.advice.decided)
            if (const auto at = std::find(line.begin(), line.end(), d); at != line.end())
                reach = std::max(reach, static_cast<size_t>(at - line.begin()) + 1);
        line.resize(std::min(reach, line.size()));
        // Without a step nothing has filled in the advice yet, so the piece added to the line
        // becomes what is decided.
        if (next.steps.empty()) {
            plan.advice.pair = k;
            plan.advice.decided.assign(line.begin() + static_cast<std::ptrdiff_t>(lines[*k].size()), line.end());
            plan.advice.sentence = "No small step is left here: the " + _names[*k] + " line goes on this way.";
        }
        plan.lay.emplace_back(*k, std::move(line));
    }
    if (plan.lay.empty())
        return std::nullopt;
    plan.advice.offer = "Hint again to draw it.";
    return plan;
}

bool HintCoach::Press(LineRules& rules)
{
    const LineRules::Lines lines = rules.CurrentLines();
    if (_plan && _planFor == lines)
        return Take(rules);
    // Kept even when empty, so advice for earlier lines cannot be taken later. The cost is counted
    // on showing, whether or not the advice is then taken.
    _plan = Advise(lines);
    _planFor = lines;
    if (!_plan)
        return false;
    ++_cost.stepsShown;
    return true;
}

bool HintCoach::Take(LineRules& rules)
{
    if (!_plan || _planFor != rules.CurrentLines())
        return false;
    // Moved out before laying, so the same advice cannot be taken twice, even when Lay refuses it.
    const Plan plan = *std::exchange(_plan, std::nullopt);
    std::vector<bool> joined;
    for (const TargetPointPtr& pair : rules.tally().targetPoints)
        joined.push_back(rules.IsComplete(*pair));
    if (!rules.Lay(plan.lay))
        return false;
    // Adds 1 for a pair that was open before the laying and is joined after it, else 0: extending
    // a line without joining it costs no line.
    for (const auto& [k, line] : plan.lay)
        _cost.linesJoined += !joined[k] && rules.IsComplete(*rules.tally().targetPoints[k]);
    return true;
}

// Drops the plan but not its cost: a step once shown stays counted.
void HintCoach::Forget(const LineRules::Lines& lines)
{
    if (_plan && _planFor != lines)
        _plan.reset();
}

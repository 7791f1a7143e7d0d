/*
 * Tests a level's stored lines in three stages, and compares or replaces them with what the solver
 * found. Faults first walks each pair's line, recording in one shared table which pair covers
 * which cell. Only if every line is sound does it look for uncovered cells in that table, and only
 * then does it replay the lines through GamingData. CountFault words the solver's result, and
 * TakeLines copies the solver's lines into the level.
 */
#include "app/author/SolutionCheck.h"

#include <cstdlib>
#include <vector>

#include "app/author/CellText.h"
#include "play/GamingData.h"

namespace {

// A pair may have no item, so the pointer is tested before its name is read.
std::string PairName(const GameLevel& level, std::size_t k)
{
    const ItemPtr& item = level.targetPoints[k]->item;
    return "pairs[" + std::to_string(k) + "] (" + (item ? item->itemName : "no item") + ")";
}

// The first fault of pair k's line, marking the cells it covers in `lineOf` as it goes.
std::string LineFault(const GameLevel& level, std::size_t k, std::vector<int>& lineOf)
{
    const int w = level.xCount();
    const TargetPointInfo& pair = *level.targetPoints[k];
    const std::string name = PairName(level, k);
    const std::vector<LatticeCoord>& line = pair.lineLatticeCoords;
    // The order of the checks matters: the token coordinates are dereferenced for the messages
    // below, and front and back are undefined on an empty line.
    if (!pair.lattice01Coord || !pair.lattice02Coord)
        return name + ": its tokens are not both set";
    if (line.empty())
        return name + ": no stored line";
    // Lines have a direction: one stored from b to a is refused even if it covers the right cells.
    if (!line.front().Equal(pair.lattice01Coord))
        return name + ": the line begins at " + CellText::Write(line.front()) + ", not at a " + CellText::Write(*pair.lattice01Coord);
    if (!line.back().Equal(pair.lattice02Coord))
        return name + ": the line ends at " + CellText::Write(line.back()) + ", not at b " + CellText::Write(*pair.lattice02Coord);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const LatticeCoord& c = line[i];
        const LatticePtr cell = level.GetLattice(c);
        // Must come before lineOf is indexed, as a coordinate off the board could give an index
        // outside the table or that of another cell.
        if (!cell)
            return name + ": line cell " + CellText::Write(c) + " is off the board";
        if (cell->isNull)
            return name + ": line cell " + CellText::Write(c) + " is a hole";
        // The steps in x and y must add up to exactly 1. From [2, 3] to [3, 4] they add up to 2,
        // so a diagonal is refused; the same cell twice in a row gives 0 and is reported here too.
        if (i > 0 && std::abs(c.x - line[i - 1].x) + std::abs(c.y - line[i - 1].y) != 1)
            return name + ": line cell " + CellText::Write(c) + " is not next to " + CellText::Write(line[i - 1]);
        // Cells are numbered row by row: on a board 5 wide, [2, 3] is 2 + 3 * 5 = 17.
        int& owner = lineOf[static_cast<std::size_t>(c.x + c.y * w)];
        // Finding the pair's own number means the line crosses itself, and another pair's number
        // means two lines share the cell. Cells marked before a fault stay marked, so a later line
        // can still be reported for crossing a faulty one.
        if (owner == static_cast<int>(k))
            return name + ": the line passes " + CellText::Write(c) + " twice";
        if (owner >= 0)
            return "cell " + CellText::Write(c) + " is on the lines of " + PairName(level, static_cast<std::size_t>(owner)) +
                   " and " + name;
        owner = static_cast<int>(k);
    }
    return "";
}

} // namespace

std::vector<std::string> SolutionCheck::Faults(const GameLevel& level)
{
    const int w = level.xCount();
    const int h = level.yCount();
    std::vector<std::string> faults;
    // By list index: the pair whose line covers the cell, −1 for none.
    std::vector<int> lineOf(static_cast<std::size_t>(w * h), -1);
    for (std::size_t k = 0; k < level.targetPoints.size(); ++k) {
        std::string fault = LineFault(level, k, lineOf);
        if (!fault.empty())
            faults.push_back(std::move(fault));
    }
    // Uncovered cells are what the faulty lines leave: told only once the lines themselves are sound.
    if (!faults.empty())
        return faults;
    // Holes need no line. The search stops at the first bare cell, going from y = 0 upwards and
    // through x within each row.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!level.GetLattice(x, y)->isNull && lineOf[static_cast<std::size_t>(x + y * w)] < 0)
                return {"cell " + CellText::Write(LatticeCoord(x, y)) + " is on no line"};
        }
    }

    // Drawn cell by cell into a play's tally, the lines must win the level.
    GamingData tally;
    // The tally starts from the level and is fed every stored cell in line order, both ends
    // included. UpdateData has to follow the last cell, before the totals are read.
    tally.Init(level);
    for (std::size_t k = 0; k < level.targetPoints.size(); ++k) {
        for (const LatticeCoord& c : level.targetPoints[k]->lineLatticeCoords)
            tally.targetPoints[k]->AddLineCoords(c);
    }
    tally.UpdateData();
    if (!tally.isAllLineComplete() || !tally.isGetAllCrystal())
        return {"the play's tally does not count the stored lines as a win (" + std::to_string(tally.completeLine()) + " of " +
               std::to_string(level.targetPointCount()) + " pairs joined, " + std::to_string(tally.getCrystal()) + " of " +
               std::to_string(tally.crystalCount()) + " crystals)"};
    return {};
}

std::string SolutionCheck::CountFault(const SolutionCounter::Solved& solved, const LinkPuzzle& puzzle)
{
    // Tested first, because the number of solutions says nothing final until the count is
    // complete.
    if (!solved.complete)
        return "too large for the solver to count its solutions";
    if (solved.solutions == 0)
        return "no solution";
    if (solved.solutions >= 2)
        return "several solutions; two of them differ at cell " + CellText::Write(puzzle.Coord(*solved.differingCell));
    return "";
}

// The solver's result must hold one line for each pair, in the order of targetPoints, and its cell
// numbers must come from the same puzzle, which turns them back into coordinates.
bool SolutionCheck::TakeLines(GameLevel& level, const SolutionCounter::Solved& solved, const LinkPuzzle& puzzle)
{
    bool changed = false;
    for (std::size_t k = 0; k < level.targetPoints.size(); ++k) {
        std::vector<LatticeCoord> line;
        for (const int cell : solved.lines[k])
            line.push_back(puzzle.Coord(cell));
        // Compared before the move below, which leaves the local line with unspecified content.
        // Once a change is found the comparison is skipped, but the remaining lines are still
        // replaced.
        changed = changed || line != level.targetPoints[k]->lineLatticeCoords;
        level.targetPoints[k]->lineLatticeCoords = std::move(line);
    }
    return changed;
}

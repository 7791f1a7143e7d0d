/*
 * Edits a level's pairs, ids and board size. A pair in targetPoints and the token marks on its two
 * cells are separate data: adding a pair leaves the marking to the caller, while removing one
 * clears the marks as well. The board loses its last column or row only when no token stands
 * there.
 */
#include "model/GameLevel.h"

#include <algorithm>

// Counts the cells that are neither holes nor tokens.
int GameLevel::crystalCount() const
{
    int count = 0;
    for (const LatticePtr& cell : _latticeMatrix.getAllLattice()) {
        if (cell && !cell->isNull && !cell->isItemPoint)
            ++count;
    }
    return count;
}

// isEditor is raised only by a real change and is not lowered here, so setting the same value
// again leaves it alone. The two setters below work alike.
void GameLevel::set_myGroupID(int value)
{
    if (value != _myGroupID)
        isEditor = true;
    _myGroupID = value;
}

void GameLevel::set_levelID(int value)
{
    if (value != _levelID)
        isEditor = true;
    _levelID = value;
}

void GameLevel::set_levelInGroupID(int value)
{
    if (value != _levelInGroupID)
        isEditor = true;
    _levelInGroupID = value;
}

TargetPointPtr GameLevel::GetTargetPoint(int index) const
{
    if (index < 0 || index >= targetPointCount())
        return nullptr;
    return targetPoints[static_cast<std::size_t>(index)];
}

// Returns the first match. A null argument matches a pair whose item is still null.
TargetPointPtr GameLevel::GetTargetPoint(const ItemPtr& getItem) const
{
    for (const TargetPointPtr& pair : targetPoints) {
        if (pair && pair->item == getItem)
            return pair;
    }
    return nullptr;
}

// The pair starts out blank: the caller fills in its item, ends and line, and marks the end cells
// itself.
TargetPointPtr GameLevel::AddTargetPoint()
{
    targetPoints.push_back(std::make_shared<TargetPointInfo>());
    return targetPoints.back();
}

void GameLevel::RemoveTargetPoint(const TargetPointPtr& removePoint)
{
    const auto at = std::find(targetPoints.begin(), targetPoints.end(), removePoint);
    // The null test is needed even when the search succeeds, because the list may hold null
    // entries and the pair is read below.
    if (!removePoint || at == targetPoints.end())
        return;
    // An end that was never set, or that lies on a hole, has no token to clear.
    for (const std::optional<LatticeCoord>& coord : {removePoint->lattice01Coord, removePoint->lattice02Coord}) {
        if (!coord)
            continue;
        const LatticePtr cell = GetLattice(*coord);
        if (!Lattice::IsNull(cell))
            cell->ClearItemPoint();
    }
    targetPoints.erase(at);
}

void GameLevel::ClearAllTargetPoint()
{
    // Works on a copy, because RemoveTargetPoint erases from targetPoints and would upset a loop
    // over it.
    const std::vector<TargetPointPtr> pairs = targetPoints;
    for (const TargetPointPtr& pair : pairs)
        RemoveTargetPoint(pair);
    targetPoints.clear(); // entries that were no pair at all
    _latticeMatrix.ResetAllLattice();
}

void GameLevel::SetXYCount(int x, int y)
{
    // A new board is made whole at once: growing it a column and a row at a time makes every
    // cell anew at each step.
    if (xCount() == 0 && yCount() == 0 && x > 0 && y > 0) {
        _latticeMatrix.CreateLattices(x, y);
        return;
    }
    for (int i = 0; i < x; ++i)
        AddXLattices();
    for (int i = 0; i < y - 1; ++i)
        AddYLattices();
}

namespace {

// With `column` set it scans the last column, otherwise the last row. On a board of five by six
// those are (4, 0) to (4, 5) and (0, 5) to (4, 5).
bool EdgeHoldsToken(const LatticeMatrix& board, bool column)
{
    const int count = column ? board.yCount() : board.xCount();
    for (int i = 0; i < count; ++i) {
        const LatticePtr cell = column ? board.GetLattice(board.xCount() - 1, i) : board.GetLattice(i, board.yCount() - 1);
        if (cell && cell->isItemPoint)
            return true;
    }
    return false;
}

} // namespace

void GameLevel::RemoveXLattices()
{
    // A board of four columns stays as it is, as does one with a token in the last column; the
    // caller gets no sign of the refusal.
    if (xCount() <= 4 || EdgeHoldsToken(_latticeMatrix, true))
        return;
    _latticeMatrix.RemoveXLattices();
}

void GameLevel::RemoveYLattices()
{
    // The same limits for rows: at least five of them, and no token in the last.
    if (yCount() <= 4 || EdgeHoldsToken(_latticeMatrix, false))
        return;
    _latticeMatrix.RemoveYLattices();
}

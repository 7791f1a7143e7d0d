/*
 * Holds a board's cells in one list, row after row, so a cell's index depends on the board's
 * width. Growing the board builds a list of fresh cells, moves the old ones into it as the same
 * objects and renumbers, since fresh cells start at (0, 0). Lookups give null off the board, and
 * the neighbour and extent scans rely on that to treat the edge like a hole.
 */
#include "model/LatticeMatrix.h"

#include <iterator>

#include "engine/core/Random.h"

namespace {

// One step to a neighbour. The table below must keep the enum's order with the four orthogonal
// steps first, because GetSideLattice casts 0 to 3 to get its quartet.
struct Step {
    int dx, dy;
};

// Indexed by LatticeMatrixDirection.
constexpr Step kSteps[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};

// Scans the whole row or column, so holes between usable cells do not end the extent: with places
// 1, 2 and 4 of 5 usable, start is 1, end is 4 and length is 3. With none usable the length is −1,
// so length + 1 is then 0.
template <typename Scan>
LatticeMatrix::LatticeMatrixLength Extent(int count, Scan usableAt)
{
    int start = -1;
    int end = -1;
    for (int i = 0; i < count; ++i) {
        if (usableAt(i)) {
            if (start < 0)
                start = i;
            end = i;
        }
    }
    if (start < 0)
        return LatticeMatrix::LatticeMatrixLength(-1, 0);
    return LatticeMatrix::LatticeMatrixLength(end - start, start);
}

} // namespace

// GetLattice returns a reference, so its null answer needs an object that outlives the call;
// constinit has it ready before any dynamic initialisation runs.
constinit const LatticePtr LatticeMatrix::kNone;

LatticePtr LatticeMatrix::GetLattice(int xPos, int yPos, LatticeMatrixDirection dirction) const
{
    const int d = static_cast<int>(dirction);
    if (d < 0 || d >= static_cast<int>(std::size(kSteps)))
        return nullptr;
    return GetLattice(xPos + kSteps[d].dx, yPos + kSteps[d].dy);
}

LatticePtr LatticeMatrix::GetLattice(const LatticePtr& thisLattice, LatticeMatrixDirection dirction) const
{
    if (!thisLattice)
        return nullptr;
    return GetLattice(thisLattice->x(), thisLattice->y(), dirction);
}

void LatticeMatrix::SetLattice(int xPos, int yPos, LatticePtr setLattice)
{
    // The list helper checks only the final index: on a board 4 wide, (4, 0) would become index 4
    // and overwrite (0, 1).
    if (xPos < 0 || yPos < 0 || xPos >= _xCount || yPos >= _yCount)
        return;
    SetLatticeInList(xPos, yPos, _xCount, lattices, std::move(setLattice));
}

std::vector<LatticePtr> LatticeMatrix::GetSideLattice(int xPos, int yPos, engine::RandomSequence& random, bool isQuartet) const
{
    std::vector<LatticePtr> working;
    const int directions = isQuartet ? 4 : 8;
    for (int d = 0; d < directions; ++d) {
        LatticePtr side = GetLattice(xPos, yPos, static_cast<LatticeMatrixDirection>(d));
        if (!Lattice::IsNull(side))
            working.push_back(std::move(side));
    }
    std::vector<LatticePtr> result;
    result.reserve(working.size());
    while (!working.empty()) {
        // Draws one neighbour per pass without putting it back, and calls random even for the last
        // one, so the number of draws equals the number of usable neighbours.
        const int pick = random.Range(0, static_cast<int>(working.size()));
        result.push_back(std::move(working[pick]));
        working.erase(working.begin() + pick);
    }
    return result;
}

void LatticeMatrix::CreateLattices(int xLatticeCount, int yLatticeCount)
{
    // Counts below 0 would break the list's invariant; a board is at least empty.
    _xCount = xLatticeCount < 0 ? 0 : xLatticeCount;
    _yCount = yLatticeCount < 0 ? 0 : yLatticeCount;
    lattices = GetNewLattices(_xCount, _yCount);
    SetAllLatticeCoord();
}

void LatticeMatrix::SetAllLatticeCoord()
{
    for (int x = 0; x < _xCount; ++x) {
        for (int y = 0; y < _yCount; ++y) {
            if (const LatticePtr cell = GetLattice(x, y))
                cell->SetXY(x, y);
        }
    }
}

LatticeMatrix LatticeMatrix::GetNewLatticeMatrix() const
{
    LatticeMatrix copy;
    copy._xCount = _xCount;
    copy._yCount = _yCount;
    // Fills the list first because SetLattice can only replace existing slots; each copied cell
    // brings its coordinates, so no renumbering follows.
    copy.lattices = GetNewLattices(_xCount, _yCount);
    for (int x = 0; x < _xCount; ++x) {
        for (int y = 0; y < _yCount; ++y) {
            if (const LatticePtr cell = GetLattice(x, y))
                copy.SetLattice(x, y, cell->GetNewLattice());
        }
    }
    return copy;
}

void LatticeMatrix::AddXLattices()
{
    const int oldXCount = _xCount;
    ++_xCount;
    // A board without rows gets one, or the new column would hold no cells.
    if (_yCount == 0)
        _yCount = 1;
    std::vector<LatticePtr> grown = GetNewLattices(_xCount, _yCount);
    for (int x = 0; x < oldXCount; ++x) {
        for (int y = 0; y < _yCount; ++y) {
            if (LatticePtr old = GetLatticeFromList(x, y, oldXCount, lattices))
                SetLatticeInList(x, y, _xCount, grown, std::move(old));
        }
    }
    lattices = std::move(grown);
    SetAllLatticeCoord();
}

void LatticeMatrix::AddYLattices()
{
    ++_yCount;
    if (_xCount == 0)
        _xCount = 1;
    std::vector<LatticePtr> grown = GetNewLattices(_xCount, _yCount);
    for (int x = 0; x < _xCount; ++x) {
        for (int y = 0; y < _yCount - 1; ++y) {
            if (LatticePtr old = GetLatticeFromList(x, y, _xCount, lattices))
                SetLatticeInList(x, y, _xCount, grown, std::move(old));
        }
    }
    lattices = std::move(grown);
    SetAllLatticeCoord();
}

void LatticeMatrix::RemoveXLattices()
{
    if (_xCount < 2)
        return;
    --_xCount;
    std::vector<LatticePtr> shrunk = GetNewLattices(_xCount, _yCount);
    for (int x = 0; x < _xCount; ++x) {
        // The old list is still laid out at the old width, hence _xCount + 1: going from 3 columns
        // to 2, cell (0, 1) is read at index 3 and put at index 2.
        for (int y = 0; y < _yCount; ++y)
            SetLatticeInList(x, y, _xCount, shrunk, GetLatticeFromList(x, y, _xCount + 1, lattices));
    }
    lattices = std::move(shrunk);
}

void LatticeMatrix::RemoveYLattices()
{
    if (_yCount < 2)
        return;
    --_yCount;
    // The top row is the tail of the list, so cutting the length drops it and leaves the other
    // indexes and coordinates as they were.
    lattices.resize(static_cast<std::size_t>(_xCount) * static_cast<std::size_t>(_yCount));
}

void LatticeMatrix::ResetAllLattice()
{
    for (const LatticePtr& cell : lattices) {
        if (cell)
            cell->Reset();
    }
}

bool LatticeMatrix::AllLatticeIsFull() const
{
    // An empty board counts as full, and one unmarked hole is enough for false.
    for (const LatticePtr& cell : lattices) {
        if (!cell || !(cell->isItemPoint || cell->isLinePoint))
            return false;
    }
    return true;
}

LatticeMatrix::LatticeMatrixLength LatticeMatrix::GetMatrixWidth(int yPos) const
{
    return Extent(_xCount, [&](int x) { return !Lattice::IsNull(GetLattice(x, yPos)); });
}

LatticeMatrix::LatticeMatrixLength LatticeMatrix::GetMatrixHeight(int xPos) const
{
    return Extent(_yCount, [&](int y) { return !Lattice::IsNull(GetLattice(xPos, y)); });
}

std::vector<LatticePtr> LatticeMatrix::GetNewLattices(int xLatticeCount, int yLatticeCount)
{
    std::vector<LatticePtr> list;
    if (xLatticeCount <= 0 || yLatticeCount <= 0)
        return list;
    const std::size_t count = static_cast<std::size_t>(xLatticeCount) * static_cast<std::size_t>(yLatticeCount);
    list.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        list.push_back(std::make_shared<Lattice>());
    return list;
}

std::vector<LatticePtr>& LatticeMatrix::SetLatticeInList(int xPos, int yPos, int xLatticeCount,
                                                         std::vector<LatticePtr>& list, LatticePtr setLattice)
{
    // Computed in long long so large arguments do not overflow int before the range test.
    const long long index = static_cast<long long>(xPos) + static_cast<long long>(yPos) * xLatticeCount;
    if (index >= 0 && index < static_cast<long long>(list.size()))
        list[static_cast<std::size_t>(index)] = std::move(setLattice);
    return list;
}

LatticePtr LatticeMatrix::GetLatticeFromList(int xPos, int yPos, int xLatticeCount,
                                             const std::vector<LatticePtr>& list)
{
    const long long index = static_cast<long long>(xPos) + static_cast<long long>(yPos) * xLatticeCount;
    if (index < 0 || index >= static_cast<long long>(list.size()))
        return nullptr;
    return list[static_cast<std::size_t>(index)];
}

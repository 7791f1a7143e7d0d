/*
 * Edits, copies and compares single cells, changing the token flag and the item together so that
 * neither outlives the other.
 */
#include "model/Lattice.h"

#include <cstdlib>

LatticePtr Lattice::GetNewLattice() const
{
    auto copy = std::make_shared<Lattice>();
    copy->isNull = isNull;
    copy->isItemPoint = isItemPoint;
    copy->isLinePoint = isLinePoint;
    copy->_item = _item;
    copy->_x = _x;
    copy->_y = _y;
    return copy;
}

void Lattice::SetXY(int setX, int setY)
{
    _x = setX;
    _y = setY;
}

void Lattice::Copy(const Lattice& copyLattice) { isNull = copyLattice.isNull; }

void Lattice::SetItemPoint(ItemPtr setItem)
{
    _item = std::move(setItem);
    isItemPoint = true;
}

void Lattice::ClearItemPoint()
{
    _item.reset();
    isItemPoint = false;
}

void Lattice::Reset()
{
    _item.reset();
    isItemPoint = false;
    isLinePoint = false;
}

bool Lattice::IsNull(const Lattice* thisLattice) { return thisLattice == nullptr || thisLattice->isNull; }

bool Lattice::IsSideLattice(const Lattice* currentLattice, const Lattice* sideLattice)
{
    if (currentLattice == nullptr || sideLattice == nullptr || currentLattice == sideLattice)
        return false;
    const long dx = std::labs(static_cast<long>(currentLattice->_x) - sideLattice->_x);
    const long dy = std::labs(static_cast<long>(currentLattice->_y) - sideLattice->_y);
    // The sum counts steps along both axes: (2,3) and (2,4) give 1 and pass, while the diagonal
    // (2,3) and (3,4) gives 2 and fails. Hole flags play no part, so a hole can pass.
    return dx + dy < 2;
}

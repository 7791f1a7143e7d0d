// One cell of a board: a hole, a cell with one token of a pair, or a crystal cell.
#pragma once

#include <memory>

#include "model/Item.h"

namespace engine {
class GameObject;
}

class Lattice;
// Cells are shared objects compared by identity; a board moves them, never copies them.
using LatticePtr = std::shared_ptr<Lattice>;

class Lattice {
public:
    Lattice() = default;
    Lattice(const Lattice&) = delete;
    Lattice& operator=(const Lattice&) = delete;

    // A hole: no view, never a neighbour, never on a line, no crystal.
    bool isNull = false;
    // The cell holds one token; set together with item.
    bool isItemPoint = false;
    // Covered by a line in the stored data; read only by AllLatticeIsFull.
    bool isLinePoint = false;
    // The scene object that shows the cell; set only on the play's view board.
    std::weak_ptr<engine::GameObject> latticeObject;

    const ItemPtr& item() const { return _item; }
    int x() const { return _x; }
    int y() const { return _y; }

    // A new cell with the same flags, item (shared) and coordinates; no view object.
    LatticePtr GetNewLattice() const;
    void SetXY(int setX, int setY);
    // Takes isNull alone from copyLattice.
    void Copy(const Lattice& copyLattice);
    void SetItemPoint(ItemPtr setItem);
    void ClearItemPoint();
    // Clears the token and the line mark; hole and coordinates stay.
    void Reset();

    // True for no cell at all or a hole.
    static bool IsNull(const Lattice* thisLattice);
    static bool IsNull(const LatticePtr& thisLattice) { return IsNull(thisLattice.get()); }
    // Two different cells whose coordinates differ by one step along one axis.
    static bool IsSideLattice(const Lattice* currentLattice, const Lattice* sideLattice);
    static bool IsSideLattice(const LatticePtr& currentLattice, const LatticePtr& sideLattice)
    {
        return IsSideLattice(currentLattice.get(), sideLattice.get());
    }

private:
    ItemPtr _item;
    int _x = 0;
    int _y = 0;
};

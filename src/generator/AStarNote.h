// One cell of the path that the path search is building, with the cells already linked to it.
#pragma once

#include <vector>

#include "model/Lattice.h"

class AStarNote {
public:
    // The cell of this step (one cell, despite the plural).
    LatticePtr lattices;
    // The cell this step was entered from and every cell the search has moved to from it.
    std::vector<LatticePtr> linkLattice;

    explicit AStarNote(LatticePtr lattice) : lattices(std::move(lattice)) {}

    void SetLattice(LatticePtr setLattice) { lattices = std::move(setLattice); }
    // Appends the cell unless it is linked already.
    void AddLinkLattice(const LatticePtr& addLattice);
};

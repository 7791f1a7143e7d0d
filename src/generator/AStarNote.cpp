/*
 * Looks through the existing links first, so adding a cell again changes nothing.
 */
#include "generator/AStarNote.h"

#include <algorithm>

void AStarNote::AddLinkLattice(const LatticePtr& addLattice)
{
    if (std::find(linkLattice.begin(), linkLattice.end(), addLattice) == linkLattice.end())
        linkLattice.push_back(addLattice);
}

// A path found by the path search: its cells from the start to the target, both included.
#pragma once

#include <vector>

#include "model/LatticeCoord.h"

class AStarPath {
public:
    std::vector<LatticeCoord> path;

    int pathLength() const { return static_cast<int>(path.size()); }
};

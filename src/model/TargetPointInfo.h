// A pair: the item of its two tokens, their cells, and the line between them as a path of cells.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "model/Item.h"
#include "model/LatticeCoord.h"

class TargetPointInfo;
// Pairs are shared objects: a level, a play's tally and the line rules refer to the same one.
using TargetPointPtr = std::shared_ptr<TargetPointInfo>;

class TargetPointInfo {
public:
    ItemPtr item;
    // The cells of the two tokens; empty until the author sets them.
    std::optional<LatticeCoord> lattice01Coord;
    std::optional<LatticeCoord> lattice02Coord;
    // The line from the token where it begins; consecutive entries are orthogonal neighbours.
    std::vector<LatticeCoord> lineLatticeCoords;

    // One text "(x,y)" per path entry.
    std::vector<std::string> lineCoordsString() const;

    bool ContainsCoord(const LatticeCoord& coord) const;
    // Cuts the path back to what lay before the first entry at removeCoord.
    void RemoveCoordAtCoords(const LatticeCoord& removeCoord);
    // Appends addCoord, first cutting the path back to it when it is already on the path.
    bool AddLineCoords(const LatticeCoord& addCoord);
    void ClearLineCoords();
    std::optional<LatticeCoord> FirstLatticeCoord() const;
    std::optional<LatticeCoord> LastLatticeCoord() const;
    // Board positions (x, 0, y) of the path's cells, in path order.
    std::vector<engine::Vector3> GetLineVectors() const;
    // The same into the caller's storage.
    void GetLineVectors(std::vector<engine::Vector3>& points) const;
    // A pair with the same item and token cells and an empty path.
    TargetPointPtr GetNewInfo() const;
};

// Helpers for the generator's tests: items, stored lines, and a level written out as text.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "model/GameLevel.h"

inline std::vector<ItemPtr> MakeItems(int count)
{
    std::vector<ItemPtr> items;
    for (int i = 0; i < count; ++i)
        items.push_back(std::make_shared<Item>("item" + std::to_string(i), "", engine::Color(0.5f, 0.5f, 0.5f)));
    return items;
}

inline void SetLine(const TargetPointPtr& pair, const std::vector<LatticeCoord>& line) { pair->lineLatticeCoords = line; }

// Every pair with its item, token cells and line, then every cell's flags: equal texts, equal levels.
inline std::string Describe(const GameLevel& level)
{
    std::ostringstream out;
    for (const TargetPointPtr& pair : level.targetPoints) {
        out << (pair->item ? pair->item->itemName : "-") << " a(" << pair->lattice01Coord->x << ","
            << pair->lattice01Coord->y << ") b(" << pair->lattice02Coord->x << "," << pair->lattice02Coord->y << ") line";
        for (const LatticeCoord& c : pair->lineLatticeCoords)
            out << " " << c.x << "," << c.y;
        out << "\n";
    }
    for (const LatticePtr& cell : level.latticeMatrix().getAllLattice()) {
        out << (cell->isNull ? '#' : cell->isItemPoint ? 'T' : '.') << (cell->isLinePoint ? "L" : "")
            << (cell->item() ? cell->item()->itemName : "");
    }
    return out.str();
}


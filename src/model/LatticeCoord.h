// A cell's column and row as a value; two coordinates are the same when both numbers are.
#pragma once

#include <optional>

class LatticeCoord {
public:
    int x = 0;
    int y = 0;

    LatticeCoord() = default;
    LatticeCoord(int setX, int setY) : x(setX), y(setY) {}

    bool Equal(const LatticeCoord& coord) const { return x == coord.x && y == coord.y; }
    // False for no coordinate at all.
    bool Equal(const LatticeCoord* coord) const { return coord != nullptr && Equal(*coord); }
    bool Equal(const std::optional<LatticeCoord>& coord) const { return coord.has_value() && Equal(*coord); }

    bool operator==(const LatticeCoord&) const = default;
};

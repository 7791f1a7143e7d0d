// The eight directions from a cell to its neighbours; Up is the direction of growing y.
#pragma once

enum class LatticeMatrixDirection : int {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    UpLeft = 4,
    UpRight = 5,
    DownLeft = 6,
    DownRight = 7,
};

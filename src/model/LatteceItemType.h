// How a token came onto a board; kept with the model for the authoring tools.
#pragma once

enum class LatteceItemType : int {
    StartLockItem = 0,
    RandomItem = 1,
};

// The level map scene, and where its level icons stand on the screen (for scripted presses).
#pragma once

#include "engine/core/Vector.h"

void BuildLevelsScene();

// The screen point (pixels from the bottom-left) of the map icon of the level with that
// levelID (the number on the map minus 1), projected through the map's camera; false when
// the map is not loaded or that icon is not placed or not shown.
bool LevelIconScreenPoint(int levelID, engine::Vector2& point);

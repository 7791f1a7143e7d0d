// The parts of play beyond the catalogue, as an editor would author them: the map's daily and
// endless entries with their panels, and the spinner shown while a level is being made.
#pragma once

#include "engine/core/GameObject.h"

// The daily button, the endless button and their panels, along the map's bottom edge.
void BuildMadePlayEntries(engine::GameObject* canvas);
// The spinner over the whole screen; it also drives the making, so each scene that can start
// one has it.
void BuildMakingSpinner(engine::GameObject* canvas);

// The parts of play beyond the catalogue, as an editor would author them: the map's daily and
// endless entries with their panels, and the spinner shown while a level is being made.
#pragma once

#include "screens/GUI_MakingSpinner.h"
#include "screens/LevelUI_CodeEntry.h"
#include "screens/LevelUI_DailyEntry.h"
#include "screens/LevelUI_EndlessChooser.h"

#include "engine/core/GameObject.h"

struct MadePlayEntries {
    LevelUI_DailyEntry* daily;
    LevelUI_EndlessChooser* endless;
    LevelUI_CodeEntry* code;
};
// The daily button, the endless button and their panels, in a bar under the map's header, and
// the code button in the header with its panel.
MadePlayEntries BuildMadePlayEntries(engine::GameObject* canvas);
// The spinner over the whole screen; it also drives the making, so each scene that can start
// one has it.
GUI_MakingSpinner* BuildMakingSpinner(engine::GameObject* canvas);

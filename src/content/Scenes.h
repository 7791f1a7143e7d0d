// The game's build list: 0 "Boot", 1 "Levels", 2 "Game".
#pragma once

void RegisterScenes();

// The play scene: one level is played, paused, settled and left through the level-complete screen.
#pragma once

void BuildGameScene();

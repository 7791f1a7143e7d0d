// The play scene's overlay screens, as an editor would author them: the heads-up display
// (with the view's rotate buttons), the pause screen, the level-complete screen and their switchboard.
#pragma once

namespace engine {
class GameObject;
}

// Builds all three screens under `canvas`, active (so that each registers when it wakes),
// and the switchboard that hides them when the scene starts.
void BuildGameScreens(engine::GameObject* canvas);

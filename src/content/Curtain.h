// The loading curtain template shared by the level map and the play scene.
#pragma once

namespace engine {
class GameObject;
}

// Makes the full-screen curtain under `canvas` (build it after the canvas's other UI, so that
// it draws on top): a GUI_LoadingUI with an Animation whose default clip "LoadGUIAnimation"
// slides two patterned panels together over 0.5 s when played forward and apart backward.
// The curtain starts closed; its scene's first frame opens it. Returns the curtain object.
engine::GameObject* BuildCurtain(engine::GameObject* canvas);

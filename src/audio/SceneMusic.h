// A scene's theme (the map's, the play's): asked of the audio manager as music when the scene
// starts, so that the music switch silences it and coming back to a scene playing the same
// theme does not start it over. A theme whose file is still on its way (a page fetches its
// sounds after the game starts) begins when it has come.
#pragma once

#include "engine/core/Component.h"

#include <string>

class SceneMusic : public engine::Behaviour {
public:
    // The theme's resource path ("Musice/Theme"), set by the scene; empty plays nothing.
    std::string theme;

    void Start() override;
    void Update() override;

private:
    // Plays the theme if its file is there; whether it did.
    bool TryPlay();

    bool waiting_ = false;
};

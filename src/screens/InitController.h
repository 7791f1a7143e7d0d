// The boot scene's controller: sets the display up, then loads the level map (or the play
// left unfinished) after three seconds, less the time the platform's own boot screen has
// already been shown.
#pragma once

#include "engine/core/Component.h"

class InitController : public engine::Behaviour {
public:
    void Start() override;

private:
    engine::Coroutine LoadLevels();
};

// The play scene's theme: asked of the audio manager as music when the scene starts, so
// that the music switch silences it and a restart does not start it over.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <memory>

class Game_Music : public engine::Behaviour {
public:
    // Set by the scene; none plays nothing.
    std::shared_ptr<engine::AudioClip> theme;

    void Start() override;
};

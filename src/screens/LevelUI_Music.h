// The map's theme: asked of the audio manager as music when the map starts, so that the
// music switch silences it and coming back from a play does not start it over.
#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {
class AudioClip;
}

class LevelUI_Music : public engine::Behaviour {
public:
    // Set by the scene; none plays nothing.
    std::shared_ptr<engine::AudioClip> theme;

    void Start() override;
};

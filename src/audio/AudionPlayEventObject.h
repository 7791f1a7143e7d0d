// Lets an animation or a control play a sound: the audio source on this object as set up
// in the editor, or a clip through the audio manager. Silent while sound is off.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine {
class AudioClip;
}

class AudionPlayEventObject : public engine::Behaviour {
public:
    // The audio source of this object, taken when it wakes (none if it has none).
    engine::Ref<engine::AudioSource> audioSource;

    void Awake() override;
    void PlayAudio();
    void PlayAudio(std::shared_ptr<engine::AudioClip> clip);
};

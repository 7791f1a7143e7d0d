// One pooled sound player of the audio manager: an audio source on a child object of the
// manager, busy while its object is active.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine {
class AudioClip;
}

class AudionObject : public engine::Behaviour {
public:
    // Found or added by the first Play.
    engine::Ref<engine::AudioSource> audionSource;
    // Carries music: loops, and is never put away by its own step.
    bool isMusice = false;
    // The scaled clock when the player was last put away or stopped; 0 until then.
    float time = 0;
    // Whether its clip sounds, as last seen.
    bool isPlaying = false;
    // The clip it was last given.
    std::shared_ptr<engine::AudioClip> audioClip;

    // Takes the clip (looping for music), makes the player busy and starts it, unless the
    // matching switch of the manager is off: then it stays busy and silent.
    void Play(std::shared_ptr<engine::AudioClip> clip, bool _isMusice);
    // Starts the held clip again, whatever the switches say.
    void Play();
    // Silences the source; the player stays busy.
    void Stop();

    // A sound player whose clip has ended goes back to the pool.
    void Update() override;

private:
    void AddSource();
};

// A mixer that makes no sound: each voice "plays" its clip for the clip's length on the
// unscaled clock (a looping voice for ever), so offscreen runs and tests hear what a
// window would. Volumes are only kept.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <map>
#include <memory>

namespace engine {

class SimulatedAudioDevice : public AudioDevice {
public:
    Voice NewVoice() override;
    void FreeVoice(Voice voice) override;
    void Play(Voice voice, const std::shared_ptr<AudioClip>& clip, bool loop) override;
    void Stop(Voice voice) override;
    // A one-shot voice stops exactly when its clip's length has passed since Play.
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;

    // What tests look at: the newest voice that started `clip` (0 if none), a voice's
    // volume, and how many voices exist.
    Voice voiceOf(const std::shared_ptr<AudioClip>& clip) const;
    float volumeOf(Voice voice) const;
    int voiceCount() const { return static_cast<int>(voices_.size()); }

private:
    struct State {
        std::shared_ptr<AudioClip> clip;
        double startedAt = 0; // unscaled seconds
        float volume = 1;
        bool loop = false;
        bool playing = false;
    };
    std::map<Voice, State> voices_;
    Voice next_ = 1;
};

} // namespace engine

// The sound output behind audio sources: SDL2_mixer in a window, a simulated mixer offscreen.
#pragma once

#include <memory>

namespace engine {

class AudioClip;

class AudioDevice {
public:
    using Voice = int; // one per audio source; 0 is none

    virtual ~AudioDevice() = default;
    virtual Voice NewVoice() = 0;
    virtual void FreeVoice(Voice voice) = 0;
    // Starts `clip` on the voice from its beginning, replacing what it played.
    virtual void Play(Voice voice, const std::shared_ptr<AudioClip>& clip, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    // Volume 0..1 of the voice.
    virtual void SetVolume(Voice voice, float volume) = 0;
    // Holds every voice where it is while the game is out of sight, or lets them go on.
    virtual void SetSuspended(bool /*suspended*/) {}

    // The device in use; the simulated mixer until a platform installs another.
    static AudioDevice& Current();
    static void Install(std::unique_ptr<AudioDevice> device);
};

} // namespace engine

// Sound through SDL2_mixer: one mixer channel per voice, more channels as the pool grows.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SdlMixerDevice : public AudioDevice {
public:
    // Opens the audio output; none (with `error`) when there is no sound device.
    static std::unique_ptr<SdlMixerDevice> Open(std::string* error = nullptr);
    ~SdlMixerDevice() override;

    Voice NewVoice() override;
    void FreeVoice(Voice voice) override;
    void Play(Voice voice, const std::shared_ptr<AudioClip>& clip, bool loop) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    void SetSuspended(bool suspended) override;

private:
    SdlMixerDevice(int frequency, unsigned short format, int channels);
    void* ChunkFor(const std::shared_ptr<AudioClip>& clip);
    int ChannelOf(Voice voice) const;

    int frequency_;
    unsigned short format_;
    int channels_;
    int allocated_ = 0;
    std::vector<int> freeChannels_;
    std::map<Voice, int> channelOf_;
    Voice next_ = 1;
    // Converted sound data per clip, kept with the clip while the device lives.
    struct Converted {
        std::shared_ptr<AudioClip> clip;
        std::vector<unsigned char> bytes;
        void* chunk = nullptr; // Mix_Chunk*
    };
    std::map<const AudioClip*, Converted> chunks_;
};

} // namespace engine

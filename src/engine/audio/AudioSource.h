// A component that plays an audio clip through the audio device in use.
#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    // A copy has the same settings and is silent: it has no voice of its own yet.
    AudioSource(const AudioSource& other);

    std::shared_ptr<AudioClip> clip() const { return clip_; }
    void set_clip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void set_loop(bool loop) { loop_ = loop; }
    void set_playOnAwake(bool play) { playOnAwake_ = play; }
    float volume() const { return volume_; }
    void set_volume(float volume);
    // A muted source goes on playing (and reports it) at volume 0.
    bool mute() const { return mute_; }
    void set_mute(bool mute);

    // Starts the clip from its beginning; nothing without a clip or while the source is
    // inactive or disabled.
    void Play();
    void Stop();
    bool isPlaying() const;

    // Told the clip's name each time a source actually starts a clip on the device (from
    // Play, so also for play-on-wake); the trace listens here. Empty to remove.
    using PlayListener = std::function<void(const std::string& clipName)>;
    static void set_play_listener(PlayListener listener);

    void OnEnable() override;
    // Deactivating or disabling a source silences it.
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The voice on the current device, made on first use (and again after a new device is installed).
    AudioDevice::Voice Voice();
    void ApplyVolume();

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    bool playOnAwake_ = true;
    float volume_ = 1;
    bool mute_ = false;
    AudioDevice* device_ = nullptr;
    AudioDevice::Voice voice_ = 0;
};

} // namespace engine

/*
 * Plays a clip on a device voice that is asked for at the first Play. The voice is remembered with
 * its device, and device_ is followed only when it equals the current one; otherwise a call does
 * nothing, or Play gets a new voice. Volume and mute live here and are pushed to the device.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

namespace {
AudioSource::PlayListener g_playListener;
} // namespace

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), clip_(other.clip_), loop_(other.loop_), playOnAwake_(other.playOnAwake_),
      volume_(other.volume_), mute_(other.mute_)
{
}

void AudioSource::set_play_listener(PlayListener listener) { g_playListener = std::move(listener); }

AudioDevice::Voice AudioSource::Voice()
{
    AudioDevice& device = AudioDevice::Current();
    if (device_ != &device || voice_ == 0) {
        device_ = &device;
        voice_ = device.NewVoice();
        // The new voice has not been told this source's volume or mute. ApplyVolume needs both
        // fields above set, or it would skip the call.
        ApplyVolume();
    }
    return voice_;
}

void AudioSource::ApplyVolume()
{
    if (voice_ != 0 && device_ == &AudioDevice::Current())
        device_->SetVolume(voice_, mute_ ? 0.0f : volume_);
}

void AudioSource::set_volume(float volume)
{
    // Kept even without a voice; Voice() hands it over later. A volume of 1.5 is stored as 1.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::set_mute(bool mute)
{
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::Play()
{
    if (!clip_ || !isActiveAndEnabled() || destroyed())
        return;
    // Must come before device_ is used: it may be null or point to a replaced device until this
    // call.
    const AudioDevice::Voice voice = Voice();
    device_->Play(voice, clip_, loop_);
    if (g_playListener)
        g_playListener(clip_->name());
}

void AudioSource::Stop()
{
    if (voice_ != 0 && device_ == &AudioDevice::Current())
        device_->Stop(voice_);
}

bool AudioSource::isPlaying() const
{
    return voice_ != 0 && device_ == &AudioDevice::Current() && device_->IsPlaying(voice_);
}

void AudioSource::OnEnable()
{
    if (playOnAwake_)
        Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy()
{
    if (voice_ != 0 && device_ == &AudioDevice::Current())
        device_->FreeVoice(voice_);
    // Forgotten even when the device has changed and there was nothing to free.
    voice_ = 0;
    device_ = nullptr;
}

} // namespace engine

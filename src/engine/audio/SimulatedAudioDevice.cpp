/*
 * Works out from the unscaled clock whether a voice still sounds, so nothing has to be updated per
 * frame. Play notes the start time and IsPlaying compares the time passed with the clip's length.
 * Voice numbers count up from 1 and are not reused; an unknown or freed one is ignored, or
 * reported as silent.
 */
#include "engine/audio/SimulatedAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

AudioDevice::Voice SimulatedAudioDevice::NewVoice()
{
    const Voice voice = next_++;
    voices_[voice] = State{};
    return voice;
}

void SimulatedAudioDevice::FreeVoice(Voice voice) { voices_.erase(voice); }

void SimulatedAudioDevice::Play(Voice voice, const std::shared_ptr<AudioClip>& clip, bool loop)
{
    const auto it = voices_.find(voice);
    if (it == voices_.end())
        return;
    State& s = it->second;
    s.clip = clip;
    s.loop = loop;
    // `playing` is set only along with a clip, which lets IsPlaying use the clip without a null
    // check. The volume is left as it was.
    s.playing = clip != nullptr;
    s.startedAt = Time::unscaledTimeAsDouble();
}

void SimulatedAudioDevice::Stop(Voice voice)
{
    // The clip stays in the state, so voiceOf still finds a stopped voice.
    if (const auto it = voices_.find(voice); it != voices_.end())
        it->second.playing = false;
}

bool SimulatedAudioDevice::IsPlaying(Voice voice) const
{
    const auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.playing)
        return false;
    const State& s = it->second;
    if (s.loop)
        return true;
    // Sums of frame durations miss a round length by a hair; the slack makes a 0.5 s clip
    // end on the frame where 30 frames of 1/60 s have passed.
    constexpr double kSlack = 1e-9;
    // `playing` is not cleared when a clip runs out; this comparison ends it. A 2 s clip started
    // at 10 s plays at 11.9 s and no longer at 12 s.
    return Time::unscaledTimeAsDouble() - s.startedAt + kSlack < s.clip->lengthAsDouble();
}

void SimulatedAudioDevice::SetVolume(Voice voice, float volume)
{
    if (const auto it = voices_.find(voice); it != voices_.end())
        it->second.volume = volume;
}

AudioDevice::Voice SimulatedAudioDevice::voiceOf(const std::shared_ptr<AudioClip>& clip) const
{
    // The map is ordered by number, so going backwards meets the latest voice first.
    for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
        if (clip && it->second.clip == clip)
            return it->first;
    return 0;
}

float SimulatedAudioDevice::volumeOf(Voice voice) const
{
    const auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

} // namespace engine

/*
 * Plays clips on SDL2_mixer channels, with callers holding voice numbers that channelOf_ maps to
 * channels. NewVoice takes a channel from a free list, Play converts the clip to the output's
 * format on first use and starts it there, and FreeVoice gives the channel back. Converted clips
 * stay in chunks_ until the destructor, so playing one again needs no second conversion.
 */
#include "engine/sdl/SdlMixerDevice.h"

#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr int kChannelStep = 8;
}

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Open(std::string* error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error)
            *error = std::string("no sound device: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error)
            *error = std::string("no sound device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The opened rate and channel count can differ from those asked for, so clips are converted to
    // what the mixer reports.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::unique_ptr<SdlMixerDevice>(new SdlMixerDevice(frequency, format, channels));
}

SdlMixerDevice::SdlMixerDevice(int frequency, unsigned short format, int channels)
    : frequency_(frequency), format_(format), channels_(channels)
{
    allocated_ = Mix_AllocateChannels(kChannelStep);
    // Pushed highest first, so that taking from the back hands out channel 0 first.
    for (int c = allocated_ - 1; c >= 0; --c)
        freeChannels_.push_back(c);
}

SdlMixerDevice::~SdlMixerDevice()
{
    // Channels stop before their chunks are freed, and the chunks go before the byte vectors they
    // point into.
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : chunks_)
        Mix_FreeChunk(static_cast<Mix_Chunk*>(converted.chunk));
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioDevice::Voice SdlMixerDevice::NewVoice()
{
    // With channels 0 to 7 in use, 8 to 15 are added and 8 goes out next. A result of 0 means no
    // voice, as numbering starts at 1.
    if (freeChannels_.empty()) {
        const int before = allocated_;
        allocated_ = Mix_AllocateChannels(allocated_ + kChannelStep);
        for (int c = allocated_ - 1; c >= before; --c)
            freeChannels_.push_back(c);
        if (freeChannels_.empty())
            return 0;
    }
    const int channel = freeChannels_.back();
    freeChannels_.pop_back();
    const Voice voice = next_++;
    channelOf_[voice] = channel;
    // The channel may still carry the volume of the voice that had it before.
    Mix_Volume(channel, MIX_MAX_VOLUME);
    return voice;
}

void SdlMixerDevice::FreeVoice(Voice voice)
{
    auto it = channelOf_.find(voice);
    if (it == channelOf_.end())
        return;
    Mix_HaltChannel(it->second);
    freeChannels_.push_back(it->second);
    channelOf_.erase(it);
}

int SdlMixerDevice::ChannelOf(Voice voice) const
{
    auto it = channelOf_.find(voice);
    return it == channelOf_.end() ? -1 : it->second;
}

void* SdlMixerDevice::ChunkFor(const std::shared_ptr<AudioClip>& clip)
{
    if (auto it = chunks_.find(clip.get()); it != chunks_.end())
        return it->second.chunk;
    const auto samples = clip->samples();
    if (samples.empty())
        return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->frequency(), format_,
                          static_cast<Uint8>(channels_), frequency_) < 0)
        return nullptr;
    Converted converted;
    // The map is keyed by address: holding the clip keeps another clip from turning up at the same
    // one.
    converted.clip = clip;
    const size_t bytes = samples.size() * sizeof(std::int16_t);
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place, so the buffer needs room for len_mult times the source, even where
    // the result is smaller.
    converted.bytes.resize(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(converted.bytes.data(), samples.data(), bytes);
    cvt.buf = converted.bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
        return nullptr;
    // Cut to its final size before the chunk is made, since Mix_QuickLoad_RAW keeps the pointer
    // without copying.
    converted.bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
    if (!chunk)
        return nullptr;
    converted.chunk = chunk;
    auto& stored = chunks_[clip.get()] = std::move(converted);
    // The vector moved without reallocating, so the chunk still points into it.
    return stored.chunk;
}

void SdlMixerDevice::Play(Voice voice, const std::shared_ptr<AudioClip>& clip, bool loop)
{
    const int channel = ChannelOf(voice);
    if (channel < 0 || !clip)
        return;
    auto* chunk = static_cast<Mix_Chunk*>(ChunkFor(clip));
    if (!chunk) {
        // A clip that gives no chunk still ends what the voice was playing.
        Mix_HaltChannel(channel);
        return;
    }
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlMixerDevice::Stop(Voice voice)
{
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_HaltChannel(channel);
}

bool SdlMixerDevice::IsPlaying(Voice voice) const
{
    // A paused channel still counts as playing here.
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerDevice::SetVolume(Voice voice, float volume)
{
    // Rounded to the nearest mixer step: 0.7 * 128 + 0.5 is 90.1, cut to 90.
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

void SdlMixerDevice::SetSuspended(bool suspended)
{
    if (suspended)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

} // namespace engine

// The SDL2_mixer device on SDL's silent audio driver: voices, growing channels, play and stop.
#include "engine/audio/AudioClip.h"
#include "engine/sdl/SdlMixerDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Mixer, VoicesPlayStopAndGrowBeyondTheFirstChannels)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto device = engine::SdlMixerDevice::Open(&error);
    unsetenv("SDL_AUDIODRIVER");
    if (!device)
        GTEST_SKIP() << error;
    // Two seconds of a quiet tone at a rate the device must convert.
    std::vector<std::int16_t> samples(22050 * 2, 0);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>((i % 50) * 20);
    auto clip = std::make_shared<engine::AudioClip>("tone", 22050, 1, samples);

    std::vector<engine::AudioDevice::Voice> voices;
    for (int i = 0; i < 20; ++i)
        voices.push_back(device->NewVoice());
    for (auto v : voices)
        ASSERT_NE(v, 0);
    device->Play(voices.back(), clip, false);
    EXPECT_TRUE(device->IsPlaying(voices.back()));
    EXPECT_FALSE(device->IsPlaying(voices.front()));
    device->Play(voices.front(), clip, true);
    device->SetVolume(voices.front(), 0.5f);
    EXPECT_TRUE(device->IsPlaying(voices.front()));
    device->Stop(voices.back());
    EXPECT_FALSE(device->IsPlaying(voices.back()));
    device->FreeVoice(voices.front());
    EXPECT_FALSE(device->IsPlaying(voices.front()));
}

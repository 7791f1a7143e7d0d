/*
 * Holds the one device that Current hands out, making a simulated one whenever none is there, also
 * after a null was installed.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/SimulatedAudioDevice.h"

namespace engine {

namespace {
std::unique_ptr<AudioDevice> g_device;
} // namespace

AudioDevice& AudioDevice::Current()
{
    if (!g_device)
        g_device = std::make_unique<SimulatedAudioDevice>();
    return *g_device;
}

// The previous device is destroyed here, so references to it end.
void AudioDevice::Install(std::unique_ptr<AudioDevice> device) { g_device = std::move(device); }

} // namespace engine

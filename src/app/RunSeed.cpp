#include "app/RunSeed.h"

#include <chrono>
#include <random>

std::uint64_t SeedForRun(std::optional<std::uint64_t> given, bool headless)
{
    if (given)
        return *given;
    if (headless)
        return kHeadlessSeed;
    // The clock alone repeats when two games start within its tick; the device's entropy
    // (where it has any) keeps them apart.
    const auto ticks = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::random_device device;
    return ticks ^ (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

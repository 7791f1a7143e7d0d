// Where a run's random numbers start: a seed given on the command line, a fixed one offscreen
// (so tests and screenshots repeat exactly), and the clock in play, so every game differs.
#pragma once

#include <cstdint>
#include <optional>

// The seed that a run starts the engine's generator from.
std::uint64_t SeedForRun(std::optional<std::uint64_t> given, bool headless);

// The seed of every offscreen run without --seed.
inline constexpr std::uint64_t kHeadlessSeed = 1;

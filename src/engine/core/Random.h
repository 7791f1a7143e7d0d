// Random draws that are the same on every machine: a sequence object that the level
// generator passes to what it calls, and the engine's one generator for the game's effects.
#pragma once

#include <cstdint>

namespace engine {

// One seedable sequence of draws.
class RandomSequence {
public:
    // The sequence before any seed.
    RandomSequence();
    // The same seed gives the same draws everywhere.
    explicit RandomSequence(std::uint64_t seed);

    // An integer in [min, max); min when max <= min.
    int Range(int min, int max);
    // A float in [min, max].
    float Range(float min, float max);
    // A float in [0, 1].
    float value();

    // Whether two sequences will make the same draws from here on.
    bool operator==(const RandomSequence&) const = default;

private:
    std::uint64_t Next();

    std::uint64_t s_[2];
};

// The engine's one random generator: a sequence per thread.
class Random {
public:
    // Restarts the sequence; the same seed gives the same draws everywhere.
    static void InitState(std::uint64_t seed);

    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
};

} // namespace engine

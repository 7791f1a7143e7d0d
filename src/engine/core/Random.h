// The engine's one random generator: seedable, and the same sequence on every machine.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    // Restarts the sequence; the same seed gives the same draws everywhere.
    static void InitState(std::uint64_t seed);

    // An integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // A float in [min, max].
    static float Range(float min, float max);
    // A float in [0, 1].
    static float value();

    // The generator's full state, so a caller can run a private sequence and restore the shared one.
    struct State {
        std::uint64_t s[2];
    };
    static State state();
    static void set_state(State s);

private:
    static std::uint64_t Next();
};

} // namespace engine

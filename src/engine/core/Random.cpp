#include "engine/core/Random.h"

namespace engine {

namespace {

// xoroshiro128+ with a splitmix64 seeding: small, fast, and fully specified, so a seed
// gives the same draws with every compiler and standard library.
thread_local Random::State g_state{{0x9E3779B97F4A7C15ull, 0xD1B54A32D192ED03ull}};

std::uint64_t SplitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

} // namespace

void Random::InitState(std::uint64_t seed)
{
    g_state.s[0] = SplitMix(seed);
    g_state.s[1] = SplitMix(seed);
}

std::uint64_t Random::Next()
{
    const std::uint64_t s0 = g_state.s[0];
    std::uint64_t s1 = g_state.s[1];
    const std::uint64_t result = s0 + s1;
    s1 ^= s0;
    g_state.s[0] = Rotl(s0, 24) ^ s1 ^ (s1 << 16);
    g_state.s[1] = Rotl(s1, 37);
    return result;
}

int Random::Range(int min, int max)
{
    if (max <= min)
        return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    do {
        draw = Next();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::value()
{
    // 24 random bits over 2^24 - 1, so both ends are reachable.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Random::State Random::state() { return g_state; }

void Random::set_state(State s) { g_state = s; }

} // namespace engine

#include "engine/core/Random.h"

namespace engine {

namespace {

// xoroshiro128+ with a splitmix64 seeding: small, fast, and fully specified, so a seed
// gives the same draws with every compiler and standard library.
std::uint64_t SplitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

thread_local RandomSequence g_sequence;

} // namespace

RandomSequence::RandomSequence() : s_{0x9E3779B97F4A7C15ull, 0xD1B54A32D192ED03ull} {}

RandomSequence::RandomSequence(std::uint64_t seed)
{
    s_[0] = SplitMix(seed);
    s_[1] = SplitMix(seed);
}

std::uint64_t RandomSequence::Next()
{
    const std::uint64_t s0 = s_[0];
    std::uint64_t s1 = s_[1];
    const std::uint64_t result = s0 + s1;
    s1 ^= s0;
    s_[0] = Rotl(s0, 24) ^ s1 ^ (s1 << 16);
    s_[1] = Rotl(s1, 37);
    return result;
}

int RandomSequence::Range(int min, int max)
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

float RandomSequence::value()
{
    // 24 random bits over 2^24 - 1, so both ends are reachable.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float RandomSequence::Range(float min, float max) { return min + (max - min) * value(); }

void Random::InitState(std::uint64_t seed) { g_sequence = RandomSequence(seed); }

int Random::Range(int min, int max) { return g_sequence.Range(min, max); }

float Random::Range(float min, float max) { return g_sequence.Range(min, max); }

float Random::value() { return g_sequence.value(); }

} // namespace engine

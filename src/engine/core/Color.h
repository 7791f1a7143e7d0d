// RGBA colour with channels in 0..1.
#pragma once

#include <cstdint>

namespace engine {

// Four float channels that the operators combine one by one, alpha included. Nothing here clamps,
// so sums and scaled colours may leave 0..1 until ToByte brings a channel back into range.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // t is not held to 0..1: a channel going from 0.2 to 0.6 gives 0.4 at t = 0.5 and 0.8 at t =
    // 1.5.
    static constexpr Color Lerp(Color from, Color to, float t)
    {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    }

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

// A channel in 0..1 as a byte, held to that range and rounded.
constexpr std::uint8_t ToByte(float v)
{
    // Adding 0.5 makes the truncating cast round to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    return static_cast<std::uint8_t>(v <= 0 ? 0.0f : v >= 1 ? 255.0f : v * 255.0f + 0.5f);
}

} // namespace engine

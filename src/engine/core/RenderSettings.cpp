/*
 * Computes fog from settings shared by the whole process, which Reset returns to their starting
 * values.
 */
#include "engine/core/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {

float RenderSettings::FogFactor(float distance)
{
    if (!fog_)
        return 1;
    float f = 1;
    switch (fogMode_) {
    case FogMode::Linear:
        // From 0 to 300, distance 75 gives 225 / 300 = 0.75. Equal start and end would divide by
        // zero, so fog becomes a hard step there.
        f = fogEnd_ != fogStart_ ? (fogEnd_ - distance) / (fogEnd_ - fogStart_) : (distance < fogEnd_ ? 1.0f : 0.0f);
        break;
    case FogMode::Exponential:
        f = std::exp(-fogDensity_ * distance);
        break;
    case FogMode::ExponentialSquared:
        f = std::exp(-(fogDensity_ * distance) * (fogDensity_ * distance));
        break;
    }
    return std::clamp(f, 0.0f, 1.0f);
}

void RenderSettings::Reset()
{
    fog_ = false;
    fogMode_ = FogMode::Linear;
    fogColor_ = {0.5f, 0.5f, 0.5f, 1};
    fogStart_ = 0;
    fogEnd_ = 300;
    fogDensity_ = 0.01f;
}

} // namespace engine

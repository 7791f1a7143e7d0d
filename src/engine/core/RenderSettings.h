// Scene-wide drawing settings: the fog.
#pragma once

#include "engine/core/Color.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
public:
    static bool fog() { return fog_; }
    static void set_fog(bool on) { fog_ = on; }
    static FogMode fogMode() { return fogMode_; }
    static void set_fogMode(FogMode mode) { fogMode_ = mode; }
    static Color fogColor() { return fogColor_; }
    static void set_fogColor(Color c) { fogColor_ = c; }
    // Linear fog: none before the start distance, all fog from the end distance on.
    static float fogStartDistance() { return fogStart_; }
    static void set_fogStartDistance(float d) { fogStart_ = d; }
    static float fogEndDistance() { return fogEnd_; }
    static void set_fogEndDistance(float d) { fogEnd_ = d; }

    // How much of an object's own colour is left at `distance` (1 without fog, 0 all fog).
    static float FogFactor(float distance);
    static void Reset();

private:
    static inline bool fog_ = false;
    static inline FogMode fogMode_ = FogMode::Linear;
    static inline Color fogColor_{0.5f, 0.5f, 0.5f, 1};
    static inline float fogStart_ = 0;
    static inline float fogEnd_ = 300;
    static inline float fogDensity_ = 0.01f;
};

} // namespace engine

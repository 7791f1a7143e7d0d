// The class-wide state of the frame-rate label: fixed-step time gathered since the last
// measurement and the last measured rate. No instances are made.
#pragma once

#include <optional>

class XGUIAbstract {
public:
    XGUIAbstract() = delete;

    static float timePassed() { return _timePassed; }
    // Zero resets the gathered time; any other value adds one fixed step, whatever it is.
    static void set_timePassed(float value);

    static inline float framesPerSecond = 0;
    // The engine's frame counter at the last measurement.
    static inline int framesPassed = 0;

    // Back to the state of a fresh run (no value cached, nothing gathered, nothing measured).
    static void Reset();

protected:
    // The engine's fixed step as it was at the first read; later changes are not seen.
    static float fixedDeltaTime();

    static inline std::optional<float> _fixedDeltaTime;
    static inline float _timePassed = 0;
};

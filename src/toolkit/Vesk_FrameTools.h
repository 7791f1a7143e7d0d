// Measures the frame rate every frame, on an object of its own made on first use that
// survives scene loads, and writes it to the log.
#pragma once

#include "engine/core/Component.h"

class Vesk_FrameTools : public engine::Behaviour {
public:
    // The tools object; made (named "Vesk_FrameTools", surviving scene loads) when there is
    // none or the last one was destroyed.
    static Vesk_FrameTools* inter();

    // The scaled clock at the last measurement.
    float frameTime = 0;
    // The rate of the last measured frame, frames per second; no smoothing.
    float frameRate = 0;

    float getFloatFrameRate() const { return frameRate; }
    // The rate with its fraction dropped.
    float getIntFrameRate() const;
    // A step of `speed` per second over the last frame, that is speed / frameRate whenever the
    // two values differ; 0 when they are equal.
    float GetValueFromFrameRate(float currentValeu, float targetValue, float speed) const;

    // Measures the frame just ended and logs the truncated rate.
    void Update() override;

private:
    static inline engine::Ref<Vesk_FrameTools> _inter;
};

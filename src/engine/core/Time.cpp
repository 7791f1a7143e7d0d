#include "engine/core/Time.h"

namespace engine {

float Time::deltaTime()
{
    return inFixedStep_ ? fixedDeltaTime_ : static_cast<float>(deltaTime_);
}

void Time::BeginFrame(double unscaledSeconds)
{
    unscaledDeltaTime_ = unscaledSeconds;
    unscaledTime_ += unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    time_ += deltaTime_;
    fixedAccumulator_ += deltaTime_;
}

int Time::TakeFixedSteps()
{
    // A step is due when the accumulator holds it up to rounding; sums of 1/60 s frames
    // would otherwise miss a 0.02 s step by a hair.
    constexpr double kSlack = 1e-9;
    int steps = 0;
    while (fixedAccumulator_ + kSlack >= fixedDeltaTime_) {
        fixedAccumulator_ -= fixedDeltaTime_;
        ++steps;
    }
    return steps;
}

void Time::Reset()
{
    time_ = deltaTime_ = unscaledTime_ = unscaledDeltaTime_ = fixedAccumulator_ = 0;
    timeScale_ = 1;
    fixedDeltaTime_ = 0.02f;
    frameCount_ = 0;
    inFixedStep_ = false;
}

} // namespace engine

// The engine's clocks: scaled game time, unscaled real time, the fixed step and the frame counter.
#pragma once

namespace engine {

class Time {
public:
    // Scaled clock, seconds since the game began; stops while timeScale is 0.
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    // Scaled duration of this frame (the fixed step inside FixedUpdate).
    static float deltaTime();
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDeltaTime_); }
    static float timeScale() { return timeScale_; }
    static void set_timeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void set_fixedDeltaTime(float step) { fixedDeltaTime_ = step; }
    // Number of the frame under way, from 0.
    static long frameCount() { return frameCount_; }

    // The frame loop's side: start a frame that lasted `unscaledSeconds` of real time.
    static void BeginFrame(double unscaledSeconds);
    // How many fixed steps this frame owes; consumes them from the accumulator.
    static int TakeFixedSteps();
    static void set_inFixedStep(bool inside) { inFixedStep_ = inside; }
    static void EndFrame() { ++frameCount_; }
    static void Reset();

private:
    static inline double time_ = 0;
    static inline double deltaTime_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double unscaledDeltaTime_ = 0;
    static inline double fixedAccumulator_ = 0;
    static inline float timeScale_ = 1;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline long frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

} // namespace engine

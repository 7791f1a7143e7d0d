// Curves of keys (time, value, tangents), evaluated by cubic Hermite interpolation.
#pragma once

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // (0, 0) to (1, 1) with zero tangents: 3t² − 2t³ on 0..1.
    static AnimationCurve EaseInOut01() { return AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}); }
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    // Before the first key the first value holds, after the last the last; an empty curve is 0.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    void AddKey(Keyframe key);
    // The time of the last key (0 for an empty curve).
    float length() const { return keys_.empty() ? 0 : keys_.back().time; }

private:
    std::vector<Keyframe> keys_; // sorted by time
};

} // namespace engine

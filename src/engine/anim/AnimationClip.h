// A clip of the legacy animation player: curves over time, each driving one property of
// the animated object or of an object below it (by a '/'-separated path; "" is the object).
#pragma once

#include "engine/anim/AnimationCurve.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class WrapMode {
    Once,          // stops at the end (or the start, played backwards), holding that pose
    Loop,          // starts again from the other end
    PingPong,      // turns round at each end
    ClampForever   // keeps playing at the end pose
};

class AnimationClip {
public:
    // Writes one value into the object that a curve drives.
    using Setter = std::function<void(GameObject* target, float value)>;

    explicit AnimationClip(std::string name = "") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    WrapMode wrapMode() const { return wrapMode_; }
    void set_wrapMode(WrapMode w) { wrapMode_ = w; }
    // The time of the latest key of all curves, unless set.
    float length() const;
    void set_length(float seconds) { length_ = seconds; }

    // A curve on a named property: "localPosition.x|y|z", "localEulerAngles.x|y|z",
    // "localScale.x|y|z", "anchoredPosition.x|y", "sizeDelta.x|y", "color.r|g|b|a" (of the
    // object's UI graphic, sprite renderer or text mesh), "active" (on at 0.5 and above).
    // False for a property it does not know.
    bool SetCurve(const std::string& path, const std::string& property, AnimationCurve curve);
    // A curve on any property, through a setter.
    void SetCurve(const std::string& path, Setter setter, AnimationCurve curve);

    // Puts every driven property at its value for `time`, below `root`.
    void SampleAnimation(GameObject* root, float time) const;

private:
    struct Binding {
        std::string path;
        Setter setter;
        AnimationCurve curve;
    };
    std::string name_;
    WrapMode wrapMode_ = WrapMode::Once;
    float length_ = -1;
    std::vector<Binding> bindings_;
};

} // namespace engine

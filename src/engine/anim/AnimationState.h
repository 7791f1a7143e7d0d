// The playing state of one clip of an animation component: speed, time, length.
#pragma once

#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string>

namespace engine {

class AnimationState {
public:
    const std::string& name() const { return name_; }
    std::shared_ptr<AnimationClip> clip() const { return clip_; }
    float speed() const { return speed_; }
    void set_speed(float s) { speed_ = s; }
    // Seconds into the clip.
    float time() const { return time_; }
    void set_time(float t) { time_ = t; }
    float length() const { return clip_ ? clip_->length() : 0; }
    WrapMode wrapMode() const { return wrapMode_; }
    void set_wrapMode(WrapMode w) { wrapMode_ = w; }
    // Playing.
    bool enabled() const { return enabled_; }
    void set_enabled(bool e) { enabled_ = e; }

    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip);

private:
    friend class Animation;
    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
    float speed_ = 1;
    float time_ = 0;
    WrapMode wrapMode_;
    bool enabled_ = false;
};

} // namespace engine

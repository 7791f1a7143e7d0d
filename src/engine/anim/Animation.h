// The legacy animation player: named clips on an object, each with its state (speed, time,
// length). Playing advances the state's time on the scaled clock by speed × frame time,
// forwards or backwards by the sign of the speed, and puts the clip's properties there.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Animation : public Behaviour {
public:
    Animation() = default;
    Animation(const Animation& other);

    // The default clip (played by Play() and on waking when playAutomatically).
    std::shared_ptr<AnimationClip> clip() const { return clip_; }
    void set_clip(std::shared_ptr<AnimationClip> c) { clip_ = std::move(c); }
    void set_playAutomatically(bool p) { playAutomatically_ = p; }

    // Adds (or replaces) the clip under `name`.
    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
    void AddClip(std::shared_ptr<AnimationClip> clip) { AddClip(clip, clip ? clip->name() : ""); }
    void RemoveClip(const std::string& name);
    // The state of a named clip, or none.
    AnimationState* operator[](const std::string& name) { return GetState(name); }
    AnimationState* GetState(const std::string& name);

    // Plays the default clip from its state's current time and speed; false when there is none.
    bool Play();
    // Plays a named clip, stopping the others.
    bool Play(const std::string& name);
    // Stops every clip (times rewind to 0).
    void Stop();
    void Stop(const std::string& name);
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;

    void Awake() override;
    void Update() override;

private:
    void Advance(AnimationState& state, float dt);

    std::shared_ptr<AnimationClip> clip_;
    bool playAutomatically_ = true;
    std::vector<std::unique_ptr<AnimationState>> states_;
};

} // namespace engine

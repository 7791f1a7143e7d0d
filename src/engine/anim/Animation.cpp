/*
 * Plays named clips by keeping one state per name and moving the enabled ones on at each update.
 * Play and Stop only change a state's flag and time; the pose changes later, when Update hands
 * each enabled state to Advance, which moves the time, maps it into the clip by wrap mode and
 * samples the clip on this object.
 */
#include "engine/anim/Animation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animation::Animation(const Animation& other)
    : Behaviour(other), clip_(other.clip_), playAutomatically_(other.playAutomatically_)
{
    // States are cloned so that playing the copy leaves the original's times and flags alone.
    for (const auto& s : other.states_)
        states_.push_back(std::make_unique<AnimationState>(*s));
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name)
{
    if (!clip)
        return;
    // Removing first keeps names unique, which GetState relies on. The old state is destroyed, so
    // pointers to it must not be kept.
    RemoveClip(name);
    states_.push_back(std::make_unique<AnimationState>(name, std::move(clip)));
}

void Animation::RemoveClip(const std::string& name)
{
    std::erase_if(states_, [&](const auto& s) { return s->name_ == name; });
}

AnimationState* Animation::GetState(const std::string& name)
{
    for (const auto& s : states_)
        if (s->name_ == name)
            return s.get();
    return nullptr;
}

bool Animation::Play()
{
    if (!clip_)
        return false;
    for (const auto& s : states_)
        if (s->clip_ == clip_)
            return Play(s->name_);
    // No state holds the default clip yet, so it is added under its own name, replacing a
    // different clip already there.
    AddClip(clip_, clip_->name());
    return Play(clip_->name());
}

bool Animation::Play(const std::string& name)
{
    AnimationState* state = GetState(name);
    if (!state)
        return false;
    // The others are paused, not rewound: unlike Stop, this leaves their time_ for a later Play to
    // go on from.
    for (const auto& s : states_)
        if (s.get() != state)
            s->enabled_ = false;
    state->enabled_ = true;
    return true;
}

void Animation::Stop()
{
    for (const auto& s : states_) {
        s->enabled_ = false;
        s->time_ = 0;
    }
}

void Animation::Stop(const std::string& name)
{
    if (AnimationState* s = GetState(name)) {
        s->enabled_ = false;
        s->time_ = 0;
    }
}

bool Animation::isPlaying() const
{
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

bool Animation::IsPlaying(const std::string& name) const
{
    for (const auto& s : states_)
        if (s->name_ == name)
            return s->enabled_;
    return false;
}


void Animation::Awake()
{
    if (playAutomatically_)
        Play();
}

void Animation::Advance(AnimationState& s, float dt)
{
    constexpr float kSlack = 1e-5f;
    const float length = s.length();
    // Time moves before sampling: from 0, with speed 2 and a frame of 0.1, the first pose shown is
    // at 0.2.
    s.time_ += s.speed_ * dt;
    // A clip without length is a single pose. Returning here keeps a zero length out of the
    // wrapping below.
    if (length <= 0) {
        s.clip_->SampleAnimation(gameObject(), 0);
        if (s.wrapMode_ == WrapMode::Once)
            s.enabled_ = false;
        return;
    }
    float at = s.time_;
    switch (s.wrapMode_) {
    case WrapMode::Once:
        // The end (or the start, backwards) is shown, then the clip stops there. Sums of
        // frame times may miss the end by a rounding step.
        if ((s.speed_ >= 0 && s.time_ >= length - kSlack) || (s.speed_ < 0 && s.time_ <= kSlack)) {
            at = s.speed_ >= 0 ? length : 0;
            s.time_ = at;
            s.enabled_ = false;
        }
        break;
    case WrapMode::Loop:
        // Only the sampled time wraps while time_ runs on: with length 2, a time_ of 5 shows the
        // pose at 1.
        at = Mathf::Repeat(s.time_, length);
        break;
    case WrapMode::PingPong:
        at = Mathf::PingPong(s.time_, length);
        break;
    case WrapMode::ClampForever:
        at = Mathf::Clamp(s.time_, 0, length);
        break;
    }
    s.clip_->SampleAnimation(gameObject(), Mathf::Clamp(at, 0, length));
}

void Animation::Update()
{
    const float dt = Time::deltaTime();
    for (const auto& s : states_)
        if (s->enabled_)
            Advance(*s, dt);
}

} // namespace engine

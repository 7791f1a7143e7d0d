#include "toolkit/Vesk_TweenBase.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <concepts>

float Vesk_TweenBase::clock() const
{
    return lgnoreTimeScale ? engine::Time::time() : engine::Time::unscaledTime();
}

namespace {

// Written over the transform's type, so that the world branch compiles only where the
// transform has a world position and angles.
template <class T>
concept WorldPlaced = requires(T& t, engine::Vector3 v) {
    { t.position() } -> std::convertible_to<engine::Vector3>;
    { t.eulerAngles() } -> std::convertible_to<engine::Vector3>;
    t.set_position(v);
    t.set_eulerAngles(v);
};

template <class T>
engine::Vector3 GetPosition(const T& t, bool local)
{
    if constexpr (WorldPlaced<T>)
        if (!local)
            return t.position();
    return t.localPosition();
}

template <class T>
void PutPosition(T& t, bool local, engine::Vector3 p)
{
    if constexpr (WorldPlaced<T>)
        if (!local)
            return t.set_position(p);
    t.set_localPosition(p);
}

template <class T>
engine::Vector3 GetAngles(const T& t, bool local)
{
    if constexpr (WorldPlaced<T>)
        if (!local)
            return t.eulerAngles();
    return t.localEulerAngles();
}

template <class T>
void PutAngles(T& t, bool local, engine::Vector3 e)
{
    if constexpr (WorldPlaced<T>)
        if (!local)
            return t.set_eulerAngles(e);
    t.set_localEulerAngles(e);
}

} // namespace

engine::Vector3 Vesk_TweenBase::Position(const engine::Transform& t, bool local) { return GetPosition(t, local); }

void Vesk_TweenBase::SetPosition(engine::Transform& t, bool local, engine::Vector3 p) { PutPosition(t, local, p); }


void Vesk_TweenBase::SetEulerAngles(engine::Transform& t, bool local, engine::Vector3 e) { PutAngles(t, local, e); }

void Vesk_TweenBase::NoteTime() { playTimeNote = clock(); }

float Vesk_TweenBase::currentCurveValue()
{
    if (!_isPlaying)
        return 0;
    float f = (clock() - playTimeNote) / animationTime;
    if (isPing) {
        if (f >= 1)
            StopPlay();
    } else {
        f = 1 - f;
        if (f <= 0)
            StopPlay();
    }
    // After the end test: a random start ahead of the clock holds at 0, a finished pass gives 1.
    f = std::clamp(f, 0.0f, 1.0f);
    return curve.Evaluate(f);
}

void Vesk_TweenBase::Play()
{
    _isPlaying = true;
    NoteTime();
    set_enabled(true);
}

void Vesk_TweenBase::StopPlay()
{
    switch (playType) {
    case PlayType::Deful:
    case PlayType::One:
        _isPlaying = false;
        m_onFinish.Invoke();
        set_enabled(false);
        break;
    case PlayType::Loop:
        playTimeNote = clock();
        break;
    case PlayType::PingPong:
        NoteTime();
        isPing = !isPing;
        break;
    }
}

void Vesk_TweenBase::AddOnFinished(std::function<void()> call) { m_onFinish.AddListener(std::move(call)); }

void Vesk_TweenBase::ClearOnFinished() { m_onFinish.RemoveAllListeners(); }

void Vesk_TweenBase::Awake()
{
    if (awakePlay)
        Play();
}

void Vesk_TweenBase::OnEnable()
{
    if (enablePlay)
        Play();
}

// The timing shared by the tweens: passes along a curve, what each play type does at the
// end of a pass, the two clocks and the finish event.
#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"

#include <functional>

class Vesk_TweenBase : public engine::Behaviour {
public:
    enum class PlayType {
        Deful = 0,   // one pass, then stop: finish event, component disabled
        One = 1,     // the same as Deful
        Loop = 2,    // the next pass at once, same direction
        PingPong = 3 // the next pass at once, the other direction
    };
    using OnFinish = engine::Event<>;

    PlayType playType = PlayType::Deful;
    // Maps the pass fraction 0..1 to the interpolation factor; not clamped.
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut01();
    // Seconds of one pass; must be above 0.
    float animationTime = 1;
    // Play each time the component becomes enabled.
    bool enablePlay = false;
    // Play when the object wakes.
    bool awakePlay = true;
    // Position and rotation tweens work under the parent (true) or in the world.
    bool isLocal = true;
    // True selects the scaled clock (the tween stands still while the game is paused),
    // false the unscaled one, whatever the name suggests.
    bool lgnoreTimeScale = true;
    // Raised when a Deful or One pass ends; listeners may be stored with the scene.
    OnFinish m_onFinish;

    bool isPlaying() const { return _isPlaying; }
    // The curve at this frame's fraction of the pass, 0 when not playing. Ending a pass
    // here calls StopPlay, so it is read once per frame.
    float currentCurveValue();

    // Starts a pass from now and enables the component; keeps the direction.
    virtual void Play();
    // The end of a pass, by play type; from outside it restarts (Loop) or reverses
    // (PingPong) the pass and finishes a one-shot tween.
    virtual void StopPlay();

    void AddOnFinished(std::function<void()> call);
    // Removes the listeners added at run time; those stored with the scene stay.
    void ClearOnFinished();

    void Awake() override;
    void OnEnable() override;

protected:
    // The start of the pass is now, on the tween's clock.
    void NoteTime();
    float clock() const;

    // Position and Euler angles under the parent (local) or in the world. The world side
    // uses the transform's world position and angles where the engine offers them; on a
    // transform that only knows its local values the two are the same.
    static engine::Vector3 Position(const engine::Transform& t, bool local);
    static void SetPosition(engine::Transform& t, bool local, engine::Vector3 p);
    static void SetEulerAngles(engine::Transform& t, bool local, engine::Vector3 e);

    bool _isPlaying = false;
    // The clock at the start of the current pass.
    float playTimeNote = 0;
    // Forward (fraction 0 to 1) or backward.
    bool isPing = true;
};

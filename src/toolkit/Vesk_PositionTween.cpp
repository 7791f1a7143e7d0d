#include "toolkit/Vesk_PositionTween.h"

engine::Vector3 Vesk_PositionTween::value() const { return Position(*transform(), isLocal); }

void Vesk_PositionTween::set_value(engine::Vector3 v) { SetPosition(*transform(), isLocal, v); }

void Vesk_PositionTween::Play()
{
    Vesk_TweenBase::Play();
    set_value(fromVector);
}

void Vesk_PositionTween::Update()
{
    if (!isPlaying())
        return;
    const float v = currentCurveValue();
    set_value(fromVector + (toVector - fromVector) * v);
}

#include "toolkit/Vesk_RotateTween.h"

void Vesk_RotateTween::Play()
{
    Vesk_TweenBase::Play();
    SetEulerAngles(*transform(), isLocal, fromVector);
}

void Vesk_RotateTween::Update()
{
    if (!isPlaying())
        return;
    const float v = currentCurveValue();
    SetEulerAngles(*transform(), isLocal, fromVector + (toVector - fromVector) * v);
}

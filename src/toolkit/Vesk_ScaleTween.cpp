#include "toolkit/Vesk_ScaleTween.h"

void Vesk_ScaleTween::Play()
{
    Vesk_TweenBase::Play();
    transform()->set_localScale(fromVector);
}

void Vesk_ScaleTween::Update()
{
    if (!isPlaying())
        return;
    const float v = currentCurveValue();
    transform()->set_localScale(fromVector + (toVector - fromVector) * v);
}

// Scales the object between two local scales.
#pragma once

#include "toolkit/Vesk_TweenBase.h"

#include "engine/core/Vector.h"

class Vesk_ScaleTween final : public Vesk_TweenBase {
public:
    engine::Vector3 fromVector = engine::Vector3::one();
    engine::Vector3 toVector = engine::Vector3::one();

    // Also sets the local scale to fromVector at once.
    void Play() override;
    void Update() override;
};

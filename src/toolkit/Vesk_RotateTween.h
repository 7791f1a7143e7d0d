// Turns the object between two sets of Euler angles (degrees, not wrapped), under its parent or in the world.
#pragma once

#include "toolkit/Vesk_TweenBase.h"

#include "engine/core/Vector.h"

class Vesk_RotateTween : public Vesk_TweenBase {
public:
    engine::Vector3 fromVector;
    engine::Vector3 toVector;

    // Also sets the angles to fromVector at once.
    void Play() override;
    void Update() override;
};

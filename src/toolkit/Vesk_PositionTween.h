// Moves the object between two positions, under its parent or in the world.
#pragma once

#include "toolkit/Vesk_TweenBase.h"

#include "engine/core/Vector.h"

class Vesk_PositionTween : public Vesk_TweenBase {
public:
    engine::Vector3 fromVector;
    engine::Vector3 toVector;

    // The object's position: under its parent when isLocal, in the world otherwise.
    engine::Vector3 value() const;
    void set_value(engine::Vector3 v);

    void SetStartToCurrentValue() { fromVector = value(); }
    void SetEndToCurrentValue() { toVector = value(); }
    void SetCurrentValueToStart() { set_value(fromVector); }
    void SetCurrentValueToEnd() { set_value(toVector); }

    // Also puts the object at fromVector at once.
    void Play() override;
    void Update() override;
};

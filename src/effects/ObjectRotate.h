// Spins an object at a constant rate about its own axes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

class ObjectRotate : public engine::Behaviour {
public:
    // Euler axes of the turn, scaled by speed.
    engine::Vector3 dir{0, 1, 0};
    // Degrees per second of game time.
    float speed = 60;

    void Update() override;
};

// Keeps an object turned to the play camera however the board is seen (from its corner, along
// its columns, or turned by the player): its turn about the vertical is the camera's, its tilt
// the camera's or a set amount less; its turn in its own plane is left as it is. For objects
// whose parents are not turned.
#pragma once

#include "engine/core/Component.h"

class FacingPlayCamera : public engine::Behaviour {
public:
    // Degrees less tilted than the camera: 0 faces it squarely; more stands the object up
    // towards the board's plane.
    float tiltBelowCamera = 0;

    // After the camera has framed or turned, and after the tweens that spin the object.
    void LateUpdate() override;
};

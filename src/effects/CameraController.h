// Turns the view about the vertical line through the world origin while Q or E (or the
// on-screen "RotateLeft" / "RotateRight" buttons) are held.
#pragma once

#include "engine/core/Component.h"

class CameraController : public engine::Behaviour {
public:
    // Degrees per second of game time.
    static constexpr float kRate = 20;

    void LateUpdate() override;
};

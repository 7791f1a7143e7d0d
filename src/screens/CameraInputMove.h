// Scrolls the map's camera along z: a drag carries the map with the finger, a glide dies away
// after release, and the wheel, Page Up / Page Down and Home / End glide it too, all between
// a near and a far limit.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {
class GameObject;
}

class CameraInputMove : public engine::Behaviour {
public:
    // Glides slower than this (units a second) have died away.
    static constexpr float kRestSpeed = 0.01f;
    // How far one wheel notch and one page key carry the camera, in units along z.
    static constexpr float kWheelStep = 2.0f;
    static constexpr float kPageStep = 9.0f;

    // The far limit (largest camera z) and the near one.
    float maxZ = 0;
    float minZ = 0;
    // Screen pixels of the pointer at the last frame of a drag.
    engine::Vector2 mousePosition;
    // Units along z a second; positive moves the camera towards larger z.
    float zMoveSpeed = 0;

    bool isMove() const { return zMoveSpeed != 0; }

    void Update() override;
    void SetMaxMinZ(float setMaxZ, float setMinZ);
    // x = 0, the same y, z 4 before the object; no limit applied.
    void CenterOn(const engine::GameObject* obj);
    // Starts a glide that comes to rest `distance` further along z (within the limits).
    void GlideBy(float distance);

private:
    // Where on the map's ground (y = 0) the pointer at `screen` points, along z.
    float GroundZ(engine::Vector2 screen) const;
    void MoveTo(float z);
};

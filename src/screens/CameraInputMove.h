// Scrolls the map's camera along z by vertical drags, with a glide that dies away after
// release, between a near and a far limit.
#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {
class GameObject;
}

class CameraInputMove : public engine::Behaviour {
public:
    // The far limit (largest camera z) and the near one.
    float maxZ = 0;
    float minZ = 0;
    // Screen pixels of the pointer at the last frame of a drag.
    engine::Vector2 mousePosition;
    // Screen pixels per frame; positive moves the camera towards larger z.
    float zMoveSpeed = 0;

    bool isMove() const { return zMoveSpeed != 0; }

    void Update() override;
    void SetMaxMinZ(float setMaxZ, float setMinZ);
    // x = 0, the same y, z 4 before the object; no limit applied.
    void CenterOn(const engine::GameObject* obj);
};

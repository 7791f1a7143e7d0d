#include "screens/CameraInputMove.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"

void CameraInputMove::SetMaxMinZ(float setMaxZ, float setMinZ)
{
    maxZ = setMaxZ;
    minZ = setMinZ;
}

void CameraInputMove::CenterOn(const engine::GameObject* obj)
{
    if (!obj)
        return;
    engine::Transform* t = transform();
    t->set_position({0, t->position().y, obj->transform()->position().z - 4});
}

void CameraInputMove::Update()
{
    engine::Transform* t = transform();
    const engine::Vector3 position = t->position();
    if (position.z > maxZ || position.z < minZ) {
        if (position.z > maxZ)
            t->set_position({0, position.y, maxZ});
        if (t->position().z < minZ)
            t->set_position({0, t->position().y, minZ});
        zMoveSpeed = 0;
        return;
    }

    if (engine::Input::GetMouseButtonDown(0))
        mousePosition = engine::Input::mousePosition();
    if (engine::Input::GetMouseButton(0)) {
        const engine::Vector2 pointer = engine::Input::mousePosition();
        zMoveSpeed = mousePosition.y - pointer.y;
        mousePosition = pointer;
    }
    const float dt = engine::Time::deltaTime();
    // Also while the finger is held: the glide after release dies away as e^(−4t).
    if (zMoveSpeed != 0)
        zMoveSpeed = zMoveSpeed + (0 - zMoveSpeed) * dt * 4;
    const engine::Vector3 candidate = position + engine::Vector3{0, 0, zMoveSpeed * 0.5f * dt};
    // Past a limit the camera holds its place while the speed keeps decaying.
    if (candidate.z >= minZ && candidate.z <= maxZ)
        t->set_position(candidate);
}

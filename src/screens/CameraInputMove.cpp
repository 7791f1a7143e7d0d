/*
 * Each frame turns a drag, the wheel or a key into a new camera z. The ways of moving share
 * zMoveSpeed: a drag measures it, GlideBy sets it from a distance, and the end of Update spends it
 * frame by frame. MoveTo keeps those steps within minZ and maxZ, while CenterOn may leave the
 * limits and relies on the next Update to bring the camera back.
 */
#include "screens/CameraInputMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace {
// The glide loses speed as e^(−4t), so a glide that starts at v comes to rest v / 4 further.
constexpr float kDecay = 4;
} // namespace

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

void CameraInputMove::GlideBy(float distance) { zMoveSpeed = distance * kDecay; }

// Follows the pointer's ray down to y = 0: from height 10 and z 0, a direction with y -0.5 and z
// 0.5 lands at z 10. The cap on `down` also keeps the division away from zero.
float CameraInputMove::GroundZ(engine::Vector2 screen) const
{
    const engine::Camera* camera = gameObject()->GetComponent<engine::Camera>();
    if (!camera)
        return 0;
    const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
    // A pointer at or above the horizon counts as pointing just below it.
    const float down = std::min(ray.direction.y, -0.05f);
    return ray.origin.z + ray.direction.z * (-ray.origin.y / down);
}

// Leaves zMoveSpeed alone, so a glide pressed against a limit runs down on the spot and isMove()
// stays true until then.
void CameraInputMove::MoveTo(float z)
{
    engine::Transform* t = transform();
    t->set_position({t->position().x, t->position().y, std::clamp(z, minZ, maxZ)});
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

    const float dt = engine::Time::deltaTime();
    using engine::Input;
    using engine::KeyCode;
    // A press starts from the present pointer; otherwise the first step would jump from where the
    // last drag ended.
    if (Input::GetMouseButtonDown(0))
        mousePosition = Input::mousePosition();
    if (Input::GetMouseButton(0)) {
        // The ground under the finger stays under it; its pace is the glide after release.
        const engine::Vector2 pointer = Input::mousePosition();
        const float dz = GroundZ(mousePosition) - GroundZ(pointer);
        mousePosition = pointer;
        zMoveSpeed = dt > 0 ? dz / dt : 0;
        MoveTo(position.z + dz);
        return;
    }

    // The way still to go is added to the notch: at speed 4 one unit is left, so a notch asks for
    // 3.
    if (const float notches = Input::mouseScrollDelta(); notches != 0)
        GlideBy(notches * kWheelStep + zMoveSpeed / kDecay);
    if (Input::GetKeyDown(KeyCode::PageUp))
        GlideBy(kPageStep);
    if (Input::GetKeyDown(KeyCode::PageDown))
        GlideBy(-kPageStep);
    if (Input::GetKeyDown(KeyCode::Home))
        GlideBy(minZ - position.z);
    if (Input::GetKeyDown(KeyCode::End))
        GlideBy(maxZ - position.z);

    if (zMoveSpeed == 0)
        return;
    // Moves before slowing, with the same speed, so the distance adds up: GlideBy(2) starts at 8,
    // a frame of 0.1 s moves 0.8 and leaves 4.8, worth the other 1.2.
    MoveTo(position.z + zMoveSpeed * dt);
    zMoveSpeed -= zMoveSpeed * dt * kDecay;
    if (std::fabs(zMoveSpeed) < kRestSpeed)
        zMoveSpeed = 0;
}

/*
 * Applies up to two opposite turns per frame, after the frame's Update calls, each scaled by frame
 * time so that the speed does not depend on the frame rate.
 */
#include "effects/CameraController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"

using namespace engine;

void CameraController::LateUpdate()
{
    // Both directions held together cancel out.
    if (Input::GetKey(KeyCode::Q) || VirtualInput::GetButton("RotateLeft"))
        transform()->RotateAround(Vector3::zero(), {0, -1, 0}, kRate * Time::deltaTime());
    if (Input::GetKey(KeyCode::E) || VirtualInput::GetButton("RotateRight"))
        transform()->RotateAround(Vector3::zero(), {0, 1, 0}, kRate * Time::deltaTime());
}

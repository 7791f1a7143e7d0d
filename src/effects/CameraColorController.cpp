/*
 * Each frame sets the camera's background to a colour computed from the clock alone, so no phase
 * is stored between frames.
 */
#include "effects/CameraColorController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

#include <cmath>

using namespace engine;

void CameraColorController::Start()
{
    cam = GetComponent<Camera>();
    if (cam)
        cam->set_clearFlags(CameraClearFlags::SolidColor);
}

void CameraColorController::Update()
{
    if (cam)
        cam->set_backgroundColor(ColorAt(Time::time()));
}

Color CameraColorController::ColorAt(float t) const
{
    // t folded into 0..duration as a triangle wave.
    const float p = duration - std::fabs(Mathf::Repeat(t, 2 * duration) - duration);
    // With duration 3, t = 4 gives p = 3 - |4 - 3| = 2, two thirds of the way to color2.
    return Color::Lerp(color1, color2, Mathf::Clamp01(p / duration));
}

// Swings a camera's background colour back and forth between two colours.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

class CameraColorController : public engine::Behaviour {
public:
    // A soft pink and a periwinkle blue.
    engine::Color color1{255 / 255.0f, 176 / 255.0f, 176 / 255.0f, 1};
    engine::Color color2{109 / 255.0f, 109 / 255.0f, 255 / 255.0f, 1};
    // Seconds from one colour to the other; must be above 0.
    float duration = 3;
    engine::Ref<engine::Camera> cam;

    void Start() override;
    void Update() override;

    // The background at scaled clock `t`: color1 at 0, color2 at duration, color1 again at twice it.
    engine::Color ColorAt(float t) const;
};

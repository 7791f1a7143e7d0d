// Scrolls a renderer's main texture leftwards by one texture width per second of game time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/render/Renderer.h"

class ObjectMaterialOffset : public engine::Behaviour {
public:
    engine::Ref<engine::Renderer> render;
    // The current texture offset.
    engine::Vector2 offset;

    void Start() override;
    void Update() override;
};

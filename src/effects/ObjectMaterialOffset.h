// Scrolls a renderer's main texture leftwards by one texture width per second of game time.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/Vector.h"

class ObjectMaterialOffset : public engine::Behaviour {
public:
    engine::Ref<engine::Renderer> render;
    // The current texture offset.
    engine::Vector2 offset;

    void Start() override;
    void Update() override;
};

// Pulses the alpha of an image or a sprite between two bounds, on the real-time clock (so
// it goes on while the game is paused).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

class ObjectColorFlash : public engine::Behaviour {
public:
    float minValue = 0;
    float maxValue = 1;
    // Alpha change per second.
    float flashSpeed = 1;
    float curAlpha = 1;
    // +1 rising, −1 falling.
    int speed = 1;
    // Either may be left unset: the one on the same object is taken when it starts.
    engine::Ref<engine::SpriteRenderer> spriteRender;
    engine::Ref<engine::Image> image;
    // Start at a random alpha within the bounds, rising or falling.
    bool startRandom = true;

    void Start() override;
    void Update() override;
};

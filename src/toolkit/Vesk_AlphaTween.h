// Fades the alpha of the object's UI graphic, sprite or renderer material, and particle start colour.
#pragma once

#include "toolkit/Vesk_TweenBase.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

class Vesk_AlphaTween final : public Vesk_TweenBase {
public:
    float fromAlpha = 0;
    float toAlpha = 1;
    // Hold the start value for a random time of up to one pass after Play.
    bool isStartRandomValue = false;

    // Found on this object when it starts: the first of each kind, or none.
    engine::Ref<engine::Graphic> maskableGraphic;
    engine::Ref<engine::Renderer> render;
    engine::Ref<engine::SpriteRenderer> spriteRender;
    engine::Ref<engine::ParticleSystem> particle;

    // The random delay is added to the scaled clock even when the tween runs on the unscaled one.
    void Play() override;
    void Start() override;
    void Update() override;
};

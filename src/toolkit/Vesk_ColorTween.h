// Blends the colour of the object's UI graphic, renderer material, sprite and particle start colour.
#pragma once

#include "toolkit/Vesk_TweenBase.h"

#include "engine/core/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

class Vesk_ColorTween : public Vesk_TweenBase {
public:
    engine::Color fromColor = engine::Color::white();
    engine::Color toColor = engine::Color::white();

    // Found on this object when it starts: the first of each kind, or none.
    engine::Ref<engine::Graphic> maskableGraphic;
    engine::Ref<engine::Renderer> render;
    engine::Ref<engine::SpriteRenderer> spriteRender;
    engine::Ref<engine::ParticleSystem> particle;

    void Start() override;
    // Every target receives the colour; a sprite renderer gets it both as its material
    // colour and as its sprite colour.
    void Update() override;
};

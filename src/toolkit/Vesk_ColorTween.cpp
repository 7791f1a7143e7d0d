#include "toolkit/Vesk_ColorTween.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

void Vesk_ColorTween::Start()
{
    maskableGraphic = GetComponent<engine::Graphic>();
    render = GetComponent<engine::Renderer>();
    spriteRender = GetComponent<engine::SpriteRenderer>();
    particle = GetComponent<engine::ParticleSystem>();
}

void Vesk_ColorTween::Update()
{
    if (!isPlaying())
        return;
    const float v = currentCurveValue();
    const engine::Color c = engine::Color::Lerp(fromColor, toColor, v);
    if (maskableGraphic)
        maskableGraphic->set_color(c);
    if (render)
        if (engine::Material* material = render->material())
            material->set_color(c);
    if (spriteRender)
        spriteRender->set_color(c);
    if (particle)
        particle->set_startColor(c);
}

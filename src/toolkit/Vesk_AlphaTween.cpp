#include "toolkit/Vesk_AlphaTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"

void Vesk_AlphaTween::Play()
{
    Vesk_TweenBase::Play();
    if (isStartRandomValue)
        playTimeNote = engine::Time::time() + engine::Random::Range(0.0f, animationTime);
}

void Vesk_AlphaTween::Start()
{
    maskableGraphic = GetComponent<engine::Graphic>();
    render = GetComponent<engine::Renderer>();
    spriteRender = GetComponent<engine::SpriteRenderer>();
    particle = GetComponent<engine::ParticleSystem>();
}

void Vesk_AlphaTween::Update()
{
    if (!isPlaying())
        return;
    const float v = currentCurveValue();
    const float a = fromAlpha + v * (toAlpha - fromAlpha);
    if (maskableGraphic) {
        engine::Color c = maskableGraphic->color();
        c.a = a;
        maskableGraphic->set_color(c);
    }
    // A sprite keeps its material's colour; only a renderer without a sprite colour fades its material.
    if (spriteRender) {
        engine::Color c = spriteRender->color();
        c.a = a;
        spriteRender->set_color(c);
    } else if (render) {
        if (engine::Material* material = render->material()) {
            engine::Color c = material->color();
            c.a = a;
            material->set_color(c);
        }
    }
    if (particle) {
        engine::Color c = particle->startColor();
        c.a = a;
        particle->set_startColor(c);
    }
}

/*
 * Moves one alpha value up and down and writes it each frame into whichever of the image and the
 * sprite is set, keeping their red, green and blue.
 */
#include "effects/ObjectColorFlash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace engine;

void ObjectColorFlash::Start()
{
    if (startRandom) {
        curAlpha = Random::Range(minValue, maxValue);
        static constexpr int kDirections[] = {-1, 1};
        // Picks -1 or 1, not 0, which would hold the alpha still.
        speed = kDirections[Random::Range(0, 2)];
    }
    if (!image)
        image = GetComponent<Image>();
    if (!spriteRender)
        spriteRender = GetComponent<SpriteRenderer>();
}

void ObjectColorFlash::Update()
{
    curAlpha += static_cast<float>(speed) * flashSpeed * Time::unscaledDeltaTime();
    // Not clamped: the alpha may pass a bound by one frame's step before it turns.
    if (curAlpha > maxValue)
        speed = -1;
    // The sign is set, not flipped, so an alpha still outside a bound after a shorter frame keeps
    // heading back.
    if (curAlpha < minValue)
        speed = 1;
    if (image) {
        Color c = image->color();
        c.a = curAlpha;
        image->set_color(c);
    }
    if (spriteRender) {
        Color c = spriteRender->color();
        c.a = curAlpha;
        spriteRender->set_color(c);
    }
}

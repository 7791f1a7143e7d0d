/*
 * Gathers the scroll in its own offset, starting from the material's, and writes it back each
 * frame.
 */
#include "effects/ObjectMaterialOffset.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"

using namespace engine;

void ObjectMaterialOffset::Start()
{
    render = GetComponent<Renderer>();
    if (render && render->material())
        offset = render->material()->mainTextureOffset();
}

void ObjectMaterialOffset::Update()
{
    if (!render || !render->material())
        return;
    // Not wrapped: from 0, x is about -90 after 90 seconds.
    offset += Vector2{-1, 0} * Time::deltaTime();
    render->material()->set_mainTextureOffset(offset);
}

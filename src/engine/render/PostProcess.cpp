/*
 * Gives passes that override nothing a plain blit without a material.
 */
#include "engine/render/PostProcess.h"

#include "engine/render/Graphics.h"

namespace engine {

void PostProcess::OnRenderImage(RenderTexture* source, RenderTexture* destination)
{
    Graphics::Blit(source, destination);
}

} // namespace engine

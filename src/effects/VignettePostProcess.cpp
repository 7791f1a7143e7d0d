/*
 * Hands the camera's image to Graphics::Blit, which returns without drawing when the material is
 * unset.
 */
#include "effects/VignettePostProcess.h"

#include "engine/render/Graphics.h"

void VignettePostProcess::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination)
{
    engine::Graphics::Blit(source, destination, material.get());
}

/*
 * Runs a material's full-frame pass through the destination's painter; a null argument, or a
 * material that yields no pass, leaves the image alone.
 */
#include "engine/render/Graphics.h"

#include "engine/render/FramePainter.h"
#include "engine/render/ImagePass.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void Graphics::Blit(RenderTexture* source, RenderTexture* destination, const Material* material)
{
    if (!source || !destination || !material)
        return;
    if (const auto pass = ImagePass::Of(*material))
        destination->painter().Pass(*pass);
}

} // namespace engine

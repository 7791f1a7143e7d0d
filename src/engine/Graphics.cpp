/*
 * Turns a material into an image pass and has the destination's painter run it.
 */
#include "engine/Graphics.h"

#include "engine/FramePainter.h"
#include "engine/ImagePass.h"
#include "engine/Material.h"
#include "engine/RenderTexture.h"

namespace engine {

void Graphics::Blit(RenderTexture* source, RenderTexture* destination, const Material* material)
{
    if (!source || !destination || !material)
        return;
    // A material that yields no pass leaves the destination as it was.
    if (const auto pass = ImagePass::Of(*material))
        destination->painter().Pass(*pass);
}

} // namespace engine

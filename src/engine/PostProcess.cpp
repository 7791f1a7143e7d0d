/*
 * Passes the source picture on to the destination through one blit.
 */
#include "engine/PostProcess.h"

#include "engine/Graphics.h"

namespace engine {

void PostProcess::OnRenderImage(RenderTexture* source, RenderTexture* destination)
{
    Graphics::Blit(source, destination);
}

} // namespace engine

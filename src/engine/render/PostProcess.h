// A component on a camera's object that receives the camera's image once the camera has
// drawn, to pass it through a full-screen material (Graphics::Blit) into the destination.
// Passes run in the order of the components; source and destination are the same frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Graphics.h"

namespace engine {

class RenderTexture;

class PostProcess : public Behaviour {
public:
    // The default copies the image unchanged.
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination);
};

} // namespace engine

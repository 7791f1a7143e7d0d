// Passes its camera's image through one full-screen material (the "Vignette" shader darkens
// the edges).
#pragma once

#include "engine/render/Material.h"
#include "engine/render/PostProcess.h"

#include <memory>

class VignettePostProcess : public engine::PostProcess {
public:
    std::shared_ptr<engine::Material> material;

    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
};

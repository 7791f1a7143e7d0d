// Draws the mesh of the object's MeshFilter with its material's colour and main texture
// (offset and scale applied; a repeating texture scrolls).
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    void set_twoSided(bool t) { twoSided_ = t; }

    void CollectGeometry(DrawList& list) const override;

private:
    bool twoSided_ = false;
};

} // namespace engine

// Full-screen passes over a camera's image.
#pragma once

namespace engine {

class Material;
class RenderTexture;

class Graphics {
public:
    // Passes the camera's image through `material` (none: unchanged); source and destination
    // are the same image. The pass follows the material's shader: "Vignette" darkens the edges
    // towards "_Color" by "_Intensity" (0..1, default 0.45) from "_Radius" (of the
    // half-diagonal, default 0.55) on; any other shader multiplies by "_Color".
    static void Blit(RenderTexture* source, RenderTexture* destination, const Material* material = nullptr);
};

} // namespace engine

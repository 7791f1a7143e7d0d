// Full-frame passes over a camera's image, as its material describes them, and how the
// engine's rasterizer applies them to a picture in memory.
#pragma once

#include "engine/core/Color.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class FrameBuffer;
class Material;

struct ImagePass {
    enum class Kind : std::uint8_t { Vignette, Multiply };
    Kind kind = Kind::Multiply;
    // The colour the vignette's edges go to, or the multiplier; channels 0..255.
    std::uint32_t r = 255, g = 255, b = 255;
    float intensity = 0, radius = 0; // the vignette's

    // The pass of a material: "Vignette" darkens the edges towards "_Color" (black without
    // one) by "_Intensity" (0..1, default 0.45) from "_Radius" (of the half-diagonal,
    // default 0.55) on; any other shader multiplies by "_Color". None when it changes nothing.
    static std::optional<ImagePass> Of(const Material& material);

    // Applies the pass to a picture in memory.
    void ApplyTo(FrameBuffer& frame) const;
};

// Per-pixel weights (0..256) of a vignette, kept while the frame size and settings stay, with
// each row's untouched middle (weight 256: a disc, so one run per row) to pass over.
struct VignetteMask {
    int width = 0, height = 0;
    float areaWidth = 0, areaHeight = 0;
    float intensity = -1, radius = -1;
    std::vector<std::uint16_t> keep;
    struct Run {
        int from = 0, to = 0;
    };
    std::vector<Run> untouched;

    // For a w × h frame. On the screen's frame the darkening is measured from the corners of
    // its layout area and keeps on growing past the area's edges, so nothing marks them.
    // True when the mask was made anew.
    bool For(int w, int h, float inten, float rad);
};

} // namespace engine

#include "engine/Graphics.h"

#include "engine/FrameBuffer.h"
#include "engine/Material.h"
#include "engine/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// Per-pixel weights (0..256) of a vignette, kept while the frame size and settings stay.
struct VignetteMask {
    int width = 0, height = 0;
    float intensity = -1, radius = -1;
    std::vector<std::uint16_t> keep;

    const std::vector<std::uint16_t>& For(int w, int h, float inten, float rad)
    {
        if (w == width && h == height && inten == intensity && rad == radius)
            return keep;
        width = w, height = h, intensity = inten, radius = rad;
        keep.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 256);
        const float cx = w * 0.5f, cy = h * 0.5f, half = std::sqrt(cx * cx + cy * cy);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                const float d = std::sqrt(dx * dx + dy * dy) / half;
                float t = std::clamp((d - rad) / std::max(1 - rad, 1e-3f), 0.0f, 1.0f);
                t = t * t * (3 - 2 * t);
                keep[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                    static_cast<std::uint16_t>(std::lround(256 * (1 - inten * t)));
            }
        return keep;
    }
};

std::uint32_t Channel(float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

} // namespace

void Graphics::Blit(RenderTexture* source, RenderTexture* destination, const Material* material)
{
    if (!source || !destination)
        return;
    FrameBuffer& src = source->target();
    FrameBuffer& dst = destination->target();
    if (&src != &dst) {
        if (dst.width() != src.width() || dst.height() != src.height())
            dst.Resize(src.width(), src.height());
        std::copy(src.data(), src.data() + static_cast<size_t>(src.width()) * static_cast<size_t>(src.height()),
                  dst.data());
    }
    if (!material)
        return;
    std::uint32_t* px = dst.data();
    const size_t count = static_cast<size_t>(dst.width()) * static_cast<size_t>(dst.height());
    const Color c = material->GetColor("_Color");
    const std::uint32_t cr = Channel(c.r), cg = Channel(c.g), cb = Channel(c.b);
    if (material->shader() == "Vignette") {
        static VignetteMask mask;
        const auto& keep = mask.For(dst.width(), dst.height(), std::clamp(material->GetFloat("_Intensity", 0.45f), 0.0f, 1.0f),
                                    std::clamp(material->GetFloat("_Radius", 0.55f), 0.0f, 1.0f));
        // The edge colour, when not black, is blended in as well.
        const bool black = material->HasProperty("_Color") ? (cr | cg | cb) == 0 : true;
        for (size_t i = 0; i < count; ++i) {
            const std::uint32_t k = keep[i];
            if (k >= 256)
                continue;
            const std::uint32_t p = px[i];
            std::uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (black) {
                r = (r * k) >> 8, g = (g * k) >> 8, b = (b * k) >> 8;
            } else {
                r = (r * k + cr * (256 - k)) >> 8, g = (g * k + cg * (256 - k)) >> 8, b = (b * k + cb * (256 - k)) >> 8;
            }
            px[i] = 0xFF000000u | r << 16 | g << 8 | b;
        }
        return;
    }
    if (cr == 255 && cg == 255 && cb == 255)
        return;
    for (size_t i = 0; i < count; ++i) {
        const std::uint32_t p = px[i];
        px[i] = 0xFF000000u | (((p >> 16) & 255) * cr / 255) << 16 | (((p >> 8) & 255) * cg / 255) << 8 |
                ((p & 255) * cb / 255);
    }
}

} // namespace engine

/*
 * Reads a material into a full-frame pass and applies it in place to packed pixels on the CPU.
 * ImagePass::Of picks a vignette or a colour multiply and brings its settings into range. For a
 * vignette, ApplyTo has a VignetteMask work out a weight per pixel, reuses it while size and
 * settings stay the same, and darkens two bands of rows at once from it. A multiply needs no mask
 * and goes over the pixels in one loop.
 */
#include "engine/render/ImagePass.h"

#include "engine/core/Display.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorker.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Pixels [from, to) of a row pulled towards the edge colour: each channel becomes
// (pixel · k + edge · (256 − k)) / 256.
void Darken(std::uint32_t* px, const std::uint16_t* keep, int from, int to, std::uint32_t cr, std::uint32_t cg,
            std::uint32_t cb)
{
    // Both loops share i: the vector loop stops when fewer than four pixels remain, and the scalar
    // one finishes them.
    int i = from;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), k256 = _mm_set1_epi16(256);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // Lanes b, g, r, a of two pixels, as the frame stores them.
    const __m128i edge = _mm_setr_epi16(static_cast<short>(cb), static_cast<short>(cg), static_cast<short>(cr), 0,
                                        static_cast<short>(cb), static_cast<short>(cg), static_cast<short>(cr), 0);
    for (; i + 3 < to; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
        const __m128i k = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(keep + i));
        // Doubling each weight here and again below gives every pixel's weight four times, once
        // for each of its channels.
        const __m128i kk = _mm_unpacklo_epi16(k, k);
        // The two weights add up to 256, so a sum is at most 255 * 256 = 65280 and fits an
        // unsigned 16-bit lane; the shift must therefore be the logical one.
        auto mix = [&](__m128i channels, __m128i weight) {
            return _mm_srli_epi16(
                _mm_add_epi16(_mm_mullo_epi16(channels, weight), _mm_mullo_epi16(edge, _mm_sub_epi16(k256, weight))), 8);
        };
        const __m128i lo = mix(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi32(kk, kk));
        const __m128i hi = mix(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi32(kk, kk));
        // The edge's alpha lane is 0, so mixing lowers alpha; the OR puts it back to 255.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
#endif
    for (; i < to; ++i) {
        const std::uint32_t k = keep[i], p = px[i];
        // A channel of 200 with weight 128 and edge 0 gives 25600 >> 8 = 100; weight 256 would
        // return the pixel unchanged.
        const std::uint32_t r = (((p >> 16) & 255) * k + cr * (256 - k)) >> 8;
        const std::uint32_t g = (((p >> 8) & 255) * k + cg * (256 - k)) >> 8;
        const std::uint32_t b = ((p & 255) * k + cb * (256 - k)) >> 8;
        px[i] = 0xFF000000u | r << 16 | g << 8 | b;
    }
}


} // namespace

bool VignetteMask::For(int w, int h, float inten, float rad)
{
    const bool screen = w == Screen::width() && h == Screen::height();
    const float areaW = screen ? Screen::layoutArea().width : static_cast<float>(w);
    const float areaH = screen ? Screen::layoutArea().height : static_cast<float>(h);
    // The sizes and settings are the cache key. Intensity and radius start at -1, outside the 0..1
    // that ImagePass::Of gives, so the first call builds the mask.
    if (w == width && h == height && areaW == areaWidth && areaH == areaHeight && inten == intensity && rad == radius)
        return false;
    width = w, height = h, areaWidth = areaW, areaHeight = areaH, intensity = inten, radius = rad;
    keep.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 256);
    untouched.assign(static_cast<size_t>(h), Run{});
    const float cx = w * 0.5f, cy = h * 0.5f;
    const float half = std::sqrt(areaW * areaW + areaH * areaH) * 0.5f;
    for (int y = 0; y < h; ++y) {
        std::uint16_t* row = keep.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        Run& run = untouched[static_cast<size_t>(y)];
        // A row with no untouched pixel keeps this empty run, and the two spans on either side of
        // it still cover the row exactly once.
        run.from = run.to = w / 2;
        for (int x = 0; x < w; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy) / half;
            // The floor on the divisor matters at radius 1, where it would be zero. With radius
            // 0.55 and d 0.775, t is 0.5, the smoothing keeps it at 0.5, and intensity 0.45 gives
            // a weight of 198.
            float t = std::clamp((d - rad) / std::max(1 - rad, 1e-3f), 0.0f, 1.0f);
            t = t * t * (3 - 2 * t);
            row[x] = static_cast<std::uint16_t>(std::lround(256 * (1 - inten * t)));
            if (row[x] < 256)
                continue;
            // An empty run means this is the row's first untouched pixel; later ones only move the
            // end.
            if (run.from == run.to)
                run.from = x;
            run.to = x + 1;
        }
    }
    return true;
}

std::optional<ImagePass> ImagePass::Of(const Material& material)
{
    ImagePass pass;
    const Color c = material.GetColor("_Color");
    pass.r = ToByte(c.r), pass.g = ToByte(c.g), pass.b = ToByte(c.b);
    if (material.shader() == "Vignette") {
        pass.kind = Kind::Vignette;
        pass.intensity = std::clamp(material.GetFloat("_Intensity", 0.45f), 0.0f, 1.0f);
        pass.radius = std::clamp(material.GetFloat("_Radius", 0.55f), 0.0f, 1.0f);
        // Without a colour of its own the edge goes to black.
        if (!material.HasProperty("_Color"))
            pass.r = pass.g = pass.b = 0;
        return pass;
    }
    // Multiplying by 255 / 255 changes nothing, so white needs no pass. The test is on the packed
    // bytes.
    if (pass.r == 255 && pass.g == 255 && pass.b == 255)
        return std::nullopt;
    return pass;
}

void ImagePass::ApplyTo(FrameBuffer& frame) const
{
    std::uint32_t* px = frame.data();
    const int w = frame.width(), h = frame.height();
    if (kind == Kind::Vignette) {
        // One mask serves all calls, so vignettes that alternate in size or settings rebuild it
        // each time.
        static VignetteMask mask;
        // Must finish before the bands start, since both read the mask while they run.
        mask.For(w, h, intensity, radius);
        auto darkenRows = [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                std::uint32_t* row = px + static_cast<size_t>(y) * static_cast<size_t>(w);
                const std::uint16_t* keep = mask.keep.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
                const VignetteMask::Run middle = mask.untouched[static_cast<size_t>(y)];
                Darken(row, keep, 0, middle.from, r, g, b);
                Darken(row, keep, middle.to, w, r, g, b);
            }
        };
        // The darkening is the same above and below the middle: two halves at once.
        RenderWorker::Get().RunAlongside([&] { darkenRows(h / 2, h); }, [&] { darkenRows(0, h / 2); });
        return;
    }
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    for (size_t i = 0; i < count; ++i) {
        const std::uint32_t p = px[i];
        // Each channel is scaled by integer division, rounding down: 200 by 128 gives 25600 / 255
        // = 100.
        px[i] = 0xFF000000u | (((p >> 16) & 255) * r / 255) << 16 | (((p >> 8) & 255) * g / 255) << 8 |
                ((p & 255) * b / 255);
    }
}

} // namespace engine

#include "engine/render/Rasterizer.h"

#include "engine/render/FrameBuffer.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Attributes that run across a triangle, in 16.16 fixed point: texel coordinates and colour.
struct Attr {
    std::int32_t u, v, r, g, b, a;
};

inline std::uint32_t Mul8(std::uint32_t a, std::uint32_t b) { return (a * b + 255) >> 8; }

inline std::int32_t Wrap(std::int32_t i, std::int32_t n)
{
    const std::int32_t m = i % n;
    return m < 0 ? m + n : m;
}

#if defined(__SSE2__) && defined(__x86_64__)
// A span's colour for its first two pixels in 8.8 fixed point, lanes b, g, r, a twice. Every
// span starts with it, and most spans are short: kept inline.
template <bool VaryingColor>
[[gnu::always_inline]] inline __m128i ColorLanes(const Attr& at, const Attr& step)
{
    auto lane = [](std::int32_t v16) { return static_cast<std::uint64_t>(std::clamp(v16 >> 8, 0, 65535)); };
    const std::uint64_t first = lane(at.b) | lane(at.g) << 16 | lane(at.r) << 32 | lane(at.a) << 48;
    if constexpr (!VaryingColor)
        return _mm_set1_epi64x(static_cast<long long>(first));
    const std::uint64_t second =
        lane(at.b + step.b) | lane(at.g + step.g) << 16 | lane(at.r + step.r) << 32 | lane(at.a + step.a) << 48;
    return _mm_set_epi64x(static_cast<long long>(second), static_cast<long long>(first));
}

// The per-pixel colour step of two pixels' lanes, split into its rising and falling parts
// (saturating adds need unsigned steps).
inline void ColorSteps(const Attr& step, __m128i& up, __m128i& down)
{
    auto part = [](std::int32_t s, bool rising) {
        const std::int32_t v = (s * 2) >> 8;
        return static_cast<short>(rising ? std::clamp(v, 0, 65535) : std::clamp(-v, 0, 65535));
    };
    up = _mm_setr_epi16(part(step.b, true), part(step.g, true), part(step.r, true), part(step.a, true),
                        part(step.b, true), part(step.g, true), part(step.r, true), part(step.a, true));
    down = _mm_setr_epi16(part(step.b, false), part(step.g, false), part(step.r, false), part(step.a, false),
                          part(step.b, false), part(step.g, false), part(step.r, false), part(step.a, false));
}

// A pair of pixels' texel-times-colour lanes (b, g, r, a twice) put over what is under them:
// alpha-blended, or added (saturating) in proportion to their alpha.
template <BlendMode Blend>
inline __m128i BlendLanes(__m128i src, __m128i under)
{
    const __m128i k255 = _mm_set1_epi16(255);
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
    if constexpr (Blend == BlendMode::Additive) {
        // Packing the lanes back to bytes saturates the sum at 255.
        return _mm_add_epi16(under, _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(src, alpha), k255), 8));
    } else {
        const __m128i r = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(src, alpha),
                                                      _mm_mullo_epi16(under, _mm_sub_epi16(k255, alpha))),
                                        _mm_set1_epi16(128));
        return _mm_srli_epi16(_mm_add_epi16(r, _mm_srli_epi16(r, 8)), 8);
    }
}

// The common cases, a texture alpha-blended or added under a colour, two pixels at a time in
// 16-bit lanes. A colour that changes along the span steps in 8.8 fixed point, saturating at
// the ends. Returns the pixels it left for the one-at-a-time loop (an odd last one).
template <bool VaryingColor, bool Clamp, BlendMode Blend>
int SpanTexturedIn(std::uint32_t*& dst, int count, Attr& at, const Attr& step, const Texture* texture)
{
    const std::uint32_t* texels = texture->data();
    const std::int32_t tw = texture->width(), th = texture->height();
    const __m128i zero = _mm_setzero_si128();
    const __m128i k255 = _mm_set1_epi16(255);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // Lanes run b, g, r, a for the first pixel, then for the second.
    __m128i color = ColorLanes<VaryingColor>(at, step);
    __m128i up = zero, down = zero;
    if constexpr (VaryingColor)
        ColorSteps(step, up, down);
    int i = 0;
    if constexpr (!Clamp) {
        // Four pixels a round: their texel indices at once (u + v·width from 16-bit halves).
        if (count >= 4 && tw < 32768 && th < 32768) {
            __m128i u = _mm_setr_epi32(at.u, at.u + step.u, at.u + 2 * step.u, at.u + 3 * step.u);
            __m128i v = _mm_setr_epi32(at.v, at.v + step.v, at.v + 2 * step.v, at.v + 3 * step.v);
            const __m128i du = _mm_set1_epi32(step.u * 4), dv = _mm_set1_epi32(step.v * 4);
            const __m128i rowMul = _mm_set1_epi32(tw << 16 | 1);
            // The second pair's colour runs one pair ahead of the first's.
            __m128i colorB = color;
            if constexpr (VaryingColor)
                colorB = _mm_subs_epu16(_mm_adds_epu16(color, up), down);
            const __m128i up2 = _mm_adds_epu16(up, up), down2 = _mm_adds_epu16(down, down);
            alignas(16) std::int32_t index[4];
            const __m128i k255x32 = _mm_set1_epi32(255);
            const bool solid = Blend == BlendMode::Alpha && !VaryingColor && (at.a >> 16) >= 255;
            for (; i + 3 < count; i += 4, dst += 4) {
                const __m128i uv = _mm_or_si128(_mm_srli_epi32(u, 16), _mm_slli_epi32(_mm_srai_epi32(v, 16), 16));
                _mm_store_si128(reinterpret_cast<__m128i*>(index), _mm_madd_epi16(uv, rowMul));
                u = _mm_add_epi32(u, du), v = _mm_add_epi32(v, dv);
                const __m128i cA = _mm_srli_epi16(color, 8), cB = _mm_srli_epi16(colorB, 8);
                if constexpr (VaryingColor) {
                    color = _mm_subs_epu16(_mm_adds_epu16(color, up2), down2);
                    colorB = _mm_subs_epu16(_mm_adds_epu16(colorB, up2), down2);
                }
                const __m128i t = _mm_setr_epi32(static_cast<int>(texels[index[0]]), static_cast<int>(texels[index[1]]),
                                                 static_cast<int>(texels[index[2]]), static_cast<int>(texels[index[3]]));
                const __m128i texelAlpha = _mm_srli_epi32(t, 24);
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(texelAlpha, zero)) == 0xFFFF)
                    continue;
                // Opaque texels under an opaque colour replace what was there.
                if (solid && _mm_movemask_epi8(_mm_cmpeq_epi32(texelAlpha, k255x32)) == 0xFFFF) {
                    const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), cA), k255), 8);
                    const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), cB), k255), 8);
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
                    continue;
                }
                const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
                auto blend = [&](__m128i texel, __m128i c8, __m128i under) {
                    return BlendLanes<Blend>(_mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(texel, c8), k255), 8), under);
                };
                const __m128i lo = blend(_mm_unpacklo_epi8(t, zero), cA, _mm_unpacklo_epi8(d, zero));
                const __m128i hi = blend(_mm_unpackhi_epi8(t, zero), cB, _mm_unpackhi_epi8(d, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
            }
            at.u += step.u * i, at.v += step.v * i;
        }
    }
    for (; i + 1 < count; i += 2, dst += 2) {
        std::int32_t x0 = at.u >> 16, y0 = at.v >> 16, x1 = (at.u + step.u) >> 16, y1 = (at.v + step.v) >> 16;
        if constexpr (Clamp) {
            x0 = std::clamp(x0, 0, tw - 1), y0 = std::clamp(y0, 0, th - 1);
            x1 = std::clamp(x1, 0, tw - 1), y1 = std::clamp(y1, 0, th - 1);
        }
        at.u += step.u * 2, at.v += step.v * 2;
        const std::uint32_t t0 = texels[y0 * tw + x0], t1 = texels[y1 * tw + x1];
        const __m128i c8 = _mm_srli_epi16(color, 8);
        if constexpr (VaryingColor)
            color = _mm_subs_epu16(_mm_adds_epu16(color, up), down);
        if (((t0 | t1) >> 24) == 0)
            continue;
        const __m128i t = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(t1) << 32 | t0), zero);
        const __m128i src = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(t, c8), k255), 8);
        const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst)), zero);
        const __m128i r = BlendLanes<Blend>(src, d);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), _mm_or_si128(_mm_packus_epi16(r, zero), opaque));
    }
    if constexpr (VaryingColor) {
        at.r += step.r * i, at.g += step.g * i, at.b += step.b * i, at.a += step.a * i;
    }
    return count - i;
}

// Spans whose texture coordinates stay inside the texture from end to end need no clamping.
template <bool VaryingColor, BlendMode Blend>
int SpanTextured(std::uint32_t*& dst, int count, Attr& at, const Attr& step, const Texture* texture)
{
    const std::int64_t last = count > 0 ? count - 1 : 0;
    const std::int64_t u1 = at.u + static_cast<std::int64_t>(step.u) * last;
    const std::int64_t v1 = at.v + static_cast<std::int64_t>(step.v) * last;
    const std::int64_t uMax = static_cast<std::int64_t>(texture->width()) << 16;
    const std::int64_t vMax = static_cast<std::int64_t>(texture->height()) << 16;
    const bool inside = at.u >= 0 && at.v >= 0 && u1 >= 0 && v1 >= 0 && at.u < uMax && u1 < uMax && at.v < vMax && v1 < vMax;
    return inside ? SpanTexturedIn<VaryingColor, false, Blend>(dst, count, at, step, texture)
                  : SpanTexturedIn<VaryingColor, true, Blend>(dst, count, at, step, texture);
}

// Plain colour (ground tiles, lines), two pixels at a time; an opaque colour is only stored.
template <bool VaryingColor>
int SpanColorAlpha(std::uint32_t*& dst, int count, Attr& at, const Attr& step, bool opaqueColor)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    __m128i color = ColorLanes<VaryingColor>(at, step);
    __m128i up = zero, down = zero;
    if constexpr (VaryingColor)
        ColorSteps(step, up, down);
    int i = 0;
    for (; i + 1 < count; i += 2, dst += 2) {
        const __m128i src = _mm_srli_epi16(color, 8);
        if constexpr (VaryingColor)
            color = _mm_subs_epu16(_mm_adds_epu16(color, up), down);
        if (opaqueColor) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), _mm_or_si128(_mm_packus_epi16(src, zero), opaque));
            continue;
        }
        const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst)), zero);
        const __m128i r = BlendLanes<BlendMode::Alpha>(src, d);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), _mm_or_si128(_mm_packus_epi16(r, zero), opaque));
    }
    if constexpr (VaryingColor) {
        at.r += step.r * i, at.g += step.g * i, at.b += step.b * i, at.a += step.a * i;
    }
    return count - i;
}
#endif

template <bool Textured, bool VaryingColor, bool Repeat, BlendMode Blend, bool Gray>
void Span(std::uint32_t* dst, int count, Attr at, const Attr& step, const Texture* texture)
{
    const std::uint32_t* texels = Textured ? texture->data() : nullptr;
    const std::int32_t tw = Textured ? texture->width() : 1;
    const std::int32_t th = Textured ? texture->height() : 1;
#if defined(__SSE2__) && defined(__x86_64__)
    if constexpr (Textured && !Repeat && !Gray && (Blend == BlendMode::Alpha || Blend == BlendMode::Additive))
        count = SpanTextured<VaryingColor, Blend>(dst, count, at, step, texture);
    if constexpr (!Textured && Blend == BlendMode::Alpha)
        count = SpanColorAlpha<VaryingColor>(dst, count, at, step, (at.a >> 16) >= 255 && (!VaryingColor || step.a == 0));
#endif
    std::uint32_t cr = static_cast<std::uint32_t>(at.r >> 16), cg = static_cast<std::uint32_t>(at.g >> 16);
    std::uint32_t cb = static_cast<std::uint32_t>(at.b >> 16), ca = static_cast<std::uint32_t>(at.a >> 16);
    for (int i = 0; i < count; ++i, ++dst) {
        std::uint32_t sr = cr, sg = cg, sb = cb, sa = ca;
        std::uint32_t t = 0xFFFFFFFFu;
        if constexpr (Textured) {
            std::int32_t tx = at.u >> 16, ty = at.v >> 16;
            at.u += step.u, at.v += step.v;
            if constexpr (Repeat) {
                tx = Wrap(tx, tw);
                ty = Wrap(ty, th);
            } else {
                tx = std::clamp(tx, 0, tw - 1);
                ty = std::clamp(ty, 0, th - 1);
            }
            t = texels[ty * tw + tx];
        }
        // The colour steps on even where the texel is clear and the pixel is skipped.
        std::int32_t r = at.r, g = at.g, b = at.b, a = at.a;
        if constexpr (VaryingColor)
            at.r += step.r, at.g += step.g, at.b += step.b, at.a += step.a;
        if constexpr (Textured) {
            const std::uint32_t ta = t >> 24;
            if (ta == 0 && Blend != BlendMode::Multiply && Blend != BlendMode::Opaque)
                continue;
            if constexpr (VaryingColor) {
                cr = static_cast<std::uint32_t>(std::clamp(r >> 16, 0, 255));
                cg = static_cast<std::uint32_t>(std::clamp(g >> 16, 0, 255));
                cb = static_cast<std::uint32_t>(std::clamp(b >> 16, 0, 255));
                ca = static_cast<std::uint32_t>(std::clamp(a >> 16, 0, 255));
            }
            std::uint32_t tr = (t >> 16) & 255, tg = (t >> 8) & 255, tb = t & 255;
            if constexpr (Gray) {
                const std::uint32_t l = (tr * 77 + tg * 150 + tb * 29) >> 8;
                tr = tg = tb = l;
            }
            sr = Mul8(tr, cr), sg = Mul8(tg, cg), sb = Mul8(tb, cb), sa = Mul8(ta, ca);
        } else if constexpr (VaryingColor) {
            sr = static_cast<std::uint32_t>(std::clamp(r >> 16, 0, 255));
            sg = static_cast<std::uint32_t>(std::clamp(g >> 16, 0, 255));
            sb = static_cast<std::uint32_t>(std::clamp(b >> 16, 0, 255));
            sa = static_cast<std::uint32_t>(std::clamp(a >> 16, 0, 255));
        }
        if constexpr (Blend == BlendMode::Opaque) {
            *dst = 0xFF000000u | sr << 16 | sg << 8 | sb;
        } else if constexpr (Blend == BlendMode::Alpha) {
            if (sa == 0)
                continue;
            if (sa == 255) {
                *dst = 0xFF000000u | sr << 16 | sg << 8 | sb;
                continue;
            }
            // Red and blue share one multiply (16-bit lanes), green has its own.
            const std::uint32_t d = *dst, ia = 255 - sa;
            std::uint32_t rb = (sr << 16 | sb) * sa + (d & 0x00FF00FFu) * ia + 0x00800080u;
            rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
            std::uint32_t g = sg * sa + ((d >> 8) & 255) * ia + 0x80u;
            g = ((g + (g >> 8)) >> 8) & 255;
            *dst = 0xFF000000u | rb | g << 8;
        } else if constexpr (Blend == BlendMode::Additive) {
            if (sa == 0)
                continue;
            const std::uint32_t d = *dst;
            const std::uint32_t r = std::min<std::uint32_t>(255, ((d >> 16) & 255) + Mul8(sr, sa));
            const std::uint32_t g = std::min<std::uint32_t>(255, ((d >> 8) & 255) + Mul8(sg, sa));
            const std::uint32_t b = std::min<std::uint32_t>(255, (d & 255) + Mul8(sb, sa));
            *dst = 0xFF000000u | r << 16 | g << 8 | b;
        } else {
            const std::uint32_t d = *dst;
            *dst = 0xFF000000u | Mul8((d >> 16) & 255, sr) << 16 | Mul8((d >> 8) & 255, sg) << 8 | Mul8(d & 255, sb);
        }
    }
}

// One edge of a polygon as the line it lies on: x at height y, and x's change per row.
struct Edge {
    double x, y, slope;
    double At(double py) const { return x + (py - y) * slope; }
};

// What a convex polygon's rows need: the edges that bound each row's span on the left and
// on the right (three at most on a side, unused ones lie far outside), and the attribute planes.
struct Rows {
    std::uint32_t* pixels;
    int width;
    int rowStart, rowEnd, clipX0, clipX1;
    Edge lefts[3], rights[3];
    std::int64_t origin[6], across[6], down[6];
    Attr step;
    const Texture* texture;
};

template <bool Textured, bool VaryingColor, bool Repeat, BlendMode Blend, bool Gray>
void DrawRows(const Rows& t)
{
    // Inside the polygon every attribute lies between its corners' values, so it fits.
    auto at = [&t](int i, int x, int y) {
        return static_cast<std::int32_t>(t.origin[i] + t.across[i] * x + t.down[i] * y);
    };
    double py = t.rowStart + 0.5;
    for (int row = t.rowStart; row < t.rowEnd; ++row, py += 1) {
        // Inside a convex polygon a row runs from its innermost left edge to its innermost right one.
        const double left = std::max({t.lefts[0].At(py), t.lefts[1].At(py), t.lefts[2].At(py), -1e7});
        const double right = std::min({t.rights[0].At(py), t.rights[1].At(py), t.rights[2].At(py), 1e7});
        const int xs = std::max(static_cast<int>(std::ceil(left - 0.5)), t.clipX0);
        const int xe = std::min(static_cast<int>(std::ceil(right - 0.5)), t.clipX1);
        if (xs >= xe)
            continue;
        Attr start{0, 0, 0, 0, 0, 0};
        if constexpr (Textured)
            start.u = at(0, xs, row), start.v = at(1, xs, row);
        if constexpr (VaryingColor)
            start.r = at(2, xs, row), start.g = at(3, xs, row), start.b = at(4, xs, row), start.a = at(5, xs, row);
        else
            start.r = static_cast<std::int32_t>(t.origin[2]), start.g = static_cast<std::int32_t>(t.origin[3]),
            start.b = static_cast<std::int32_t>(t.origin[4]), start.a = static_cast<std::int32_t>(t.origin[5]);
        std::uint32_t* dst = t.pixels + static_cast<size_t>(row) * static_cast<size_t>(t.width) + xs;
        if constexpr (VaryingColor) {
            // Fog changes mostly down the screen: a row whose colour moves by less than four
            // steps is drawn in its middle colour, the cheaper way.
            const std::int64_t n = xe - xs;
            const std::int64_t most = std::max({std::abs(static_cast<std::int64_t>(t.step.r)), std::abs(static_cast<std::int64_t>(t.step.g)),
                                                std::abs(static_cast<std::int64_t>(t.step.b)), std::abs(static_cast<std::int64_t>(t.step.a))});
            if (most * n < (4 << 16)) {
                const int half = (xe - xs) / 2;
                Attr flat = start;
                flat.r = at(2, xs + half, row), flat.g = at(3, xs + half, row), flat.b = at(4, xs + half, row),
                flat.a = at(5, xs + half, row);
                Span<Textured, false, Repeat, Blend, Gray>(dst, xe - xs, flat, t.step, t.texture);
                continue;
            }
        }
        Span<Textured, VaryingColor, Repeat, Blend, Gray>(dst, xe - xs, start, t.step, t.texture);
    }
}

using SpanFn = void (*)(const Rows&);

template <bool T, bool V, bool R, BlendMode B>
SpanFn PickGray(bool gray)
{
    return gray ? &DrawRows<T, V, R, B, true> : &DrawRows<T, V, R, B, false>;
}

template <bool T, bool V, bool R>
SpanFn PickBlend(BlendMode blend, bool gray)
{
    switch (blend) {
    case BlendMode::Alpha:
        return PickGray<T, V, R, BlendMode::Alpha>(gray);
    case BlendMode::Additive:
        return PickGray<T, V, R, BlendMode::Additive>(gray);
    case BlendMode::Multiply:
        return PickGray<T, V, R, BlendMode::Multiply>(gray);
    case BlendMode::Opaque:
        break;
    }
    return PickGray<T, V, R, BlendMode::Opaque>(gray);
}

SpanFn PickSpan(bool textured, bool varying, bool repeat, BlendMode blend, bool gray)
{
    if (!textured)
        return varying ? PickBlend<false, true, false>(blend, false) : PickBlend<false, false, false>(blend, false);
    if (repeat)
        return varying ? PickBlend<true, true, true>(blend, gray) : PickBlend<true, false, true>(blend, gray);
    return varying ? PickBlend<true, true, false>(blend, gray) : PickBlend<true, false, false>(blend, gray);
}

inline std::int32_t Fixed(double v) { return static_cast<std::int32_t>(std::clamp(v * 65536.0, -2.0e9, 2.0e9)); }

} // namespace

Rasterizer::Rasterizer(FrameBuffer& target) : target_(target) { ResetClip(); }

void Rasterizer::set_clip(int x0, int y0, int x1, int y1)
{
    clipX0_ = std::clamp(x0, 0, target_.width());
    clipY0_ = std::clamp(y0, 0, target_.height());
    clipX1_ = std::clamp(x1, clipX0_, target_.width());
    clipY1_ = std::clamp(y1, clipY0_, target_.height());
}

void Rasterizer::ResetClip() { set_clip(0, 0, target_.width(), target_.height()); }

void Rasterizer::DrawTriangles(const RenderVertex* vertices, const std::uint32_t* indices, int indexCount,
                               const DrawState& state)
{
    int i = 0;
    for (; i + 5 < indexCount; i += 3) {
        if (FansFromOneCorner(indices + i)) {
            DrawQuad(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]],
                     vertices[indices[i + 5]], state);
            i += 3;
            continue;
        }
        DrawTriangle(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], state);
    }
    for (; i + 2 < indexCount; i += 3)
        DrawTriangle(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], state);
}

void Rasterizer::DrawTriangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                              const DrawState& state)
{
    const RenderVertex* corners[] = {&a, &b, &c};
    DrawConvex(corners, 3, state);
}

void Rasterizer::DrawQuad(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, const RenderVertex& d,
                          const DrawState& state)
{
    const RenderVertex* corners[] = {&a, &b, &c, &d};
    if (!DrawConvex(corners, 4, state)) {
        DrawTriangle(a, b, c, state);
        DrawTriangle(a, c, d, state);
    }
}

bool Rasterizer::DrawConvex(const RenderVertex* const* corners, int count, const DrawState& state)
{
    const RenderVertex &a = *corners[0], &b = *corners[1], &c = *corners[2];
    // Work in double: vertices near the camera project far outside the frame.
    const double x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y, x2 = c.x, y2 = c.y;
    const double area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    // Four corners are one polygon only when every turn goes the same way as the first.
    for (int i = 1; i < count && count > 3; ++i) {
        const RenderVertex &p = *corners[i], &q = *corners[(i + 1) % count], &r = *corners[(i + 2) % count];
        const double turn = (static_cast<double>(q.x) - p.x) * (static_cast<double>(r.y) - q.y) -
                            (static_cast<double>(r.x) - q.x) * (static_cast<double>(q.y) - p.y);
        if (!(turn * area > 0))
            return false;
    }
    std::uint8_t alphas = 0;
    for (int i = 0; i < count; ++i)
        alphas |= corners[i]->a;
    if (IsClear(state, alphas))
        return true;
    if (!(std::fabs(area) > 1e-9))
        return true;
    double minY = y0, maxY = y0, minX = x0, maxX = x0;
    for (int i = 1; i < count; ++i) {
        minY = std::min<double>(minY, corners[i]->y), maxY = std::max<double>(maxY, corners[i]->y);
        minX = std::min<double>(minX, corners[i]->x), maxX = std::max<double>(maxX, corners[i]->x);
    }
    const int rowStart = std::max(clipY0_, static_cast<int>(std::ceil(std::max(minY, -1e7) - 0.5)));
    const int rowEnd = std::min(clipY1_, static_cast<int>(std::ceil(std::min(maxY, 1e7) - 0.5)));
    if (rowStart >= rowEnd || maxX < clipX0_ - 1 || minX > clipX1_ + 1)
        return true;

    const Texture* texture = state.texture;
    const double tw = texture ? texture->width() : 1, th = texture ? texture->height() : 1;
    // The plane of each attribute through the first three corners: value = at0 + dx·(x − x0) + dy·(y − y0).
    const double inv = 1.0 / area;
    auto gradients = [&](double a0, double a1, double a2, double& dx, double& dy) {
        dx = ((a1 - a0) * (y2 - y0) - (a2 - a0) * (y1 - y0)) * inv;
        dy = ((a2 - a0) * (x1 - x0) - (a1 - a0) * (x2 - x0)) * inv;
    };
    // Colours that differ by at most four steps (of 255) across the polygon (fog over a
    // small sprite) are drawn as one colour, their corners' mean.
    int lo[4] = {255, 255, 255, 255}, hi[4] = {0, 0, 0, 0}, sum[4] = {0, 0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const int channel[4] = {corners[i]->r, corners[i]->g, corners[i]->b, corners[i]->a};
        for (int k = 0; k < 4; ++k)
            lo[k] = std::min(lo[k], channel[k]), hi[k] = std::max(hi[k], channel[k]), sum[k] += channel[k];
    }
    const int most = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2], hi[3] - lo[3]});
    const bool varying = most > 4;
    double du[2], dv[2], dr[2] = {0, 0}, dg[2] = {0, 0}, db[2] = {0, 0}, da[2] = {0, 0};
    gradients(a.u * tw, b.u * tw, c.u * tw, du[0], du[1]);
    gradients(a.v * th, b.v * th, c.v * th, dv[0], dv[1]);
    // The colour planes: for a colour that varies, and for the fourth corner's test.
    if (varying || count > 3) {
        gradients(a.r, b.r, c.r, dr[0], dr[1]);
        gradients(a.g, b.g, c.g, dg[0], dg[1]);
        gradients(a.b, b.b, c.b, db[0], db[1]);
        gradients(a.a, b.a, c.a, da[0], da[1]);
    }
    // A fourth corner must lie on those planes (a flat quad drawn straight on, as sprites are);
    // otherwise the quad is two triangles, each with its own planes.
    if (count > 3) {
        const RenderVertex& d = *corners[3];
        const double ex = d.x - x0, ey = d.y - y0;
        auto off = [&](double at0, const double* g, double actual) { return std::fabs(at0 + g[0] * ex + g[1] * ey - actual); };
        if (off(a.u * tw, du, d.u * tw) > 1.0 / 32 || off(a.v * th, dv, d.v * th) > 1.0 / 32 || off(a.r, dr, d.r) > 0.5 ||
            off(a.g, dg, d.g) > 0.5 || off(a.b, db, d.b) > 0.5 || off(a.a, da, d.a) > 0.5)
            return false;
    }
    double r0 = a.r, g0 = a.g, b0 = a.b, a0 = a.a;
    if (!varying) {
        dr[0] = dr[1] = dg[0] = dg[1] = db[0] = db[1] = da[0] = da[1] = 0;
        if (most > 0)
            r0 = sum[0] / double(count), g0 = sum[1] / double(count), b0 = sum[2] / double(count), a0 = sum[3] / double(count);
    }
    // A texture drawn inside its own edges never needs wrapping.
    bool repeat = false;
    if (texture && texture->wrapMode() == TextureWrapMode::Repeat)
        for (int i = 0; i < count; ++i)
            repeat = repeat || std::min(corners[i]->u, corners[i]->v) < 0 || std::max(corners[i]->u, corners[i]->v) > 1;
    const SpanFn span = PickSpan(texture != nullptr, varying, repeat, state.blend, state.gray);
    const Attr step{Fixed(du[0]), Fixed(dv[0]), Fixed(dr[0]), Fixed(dg[0]), Fixed(db[0]), Fixed(da[0])};
    // Each attribute at pixel centre (0.5, 0.5), in 16.16 fixed point; rows and columns add steps.
    // A single colour is stored as it is.
    Rows rows;
    const double cx = 0.5 - x0, cy = 0.5 - y0;
    const double base[6] = {a.u * tw, a.v * th, r0, g0, b0, a0};
    const double* dx[6] = {&du[0], &dv[0], &dr[0], &dg[0], &db[0], &da[0]};
    for (int i = 0; i < 6; ++i) {
        // Colours round to the nearest step. A pixel centre on a texel edge (a picture drawn at
        // its own size from half a pixel) takes the texel after it whatever the rounding of the
        // corners: the GPU's drawing does the same.
        const double bias = i >= 2 ? 0.5 : 1.0 / 128;
        rows.origin[i] = static_cast<std::int64_t>((base[i] + dx[i][0] * cx + dx[i][1] * cy + bias) * 65536.0);
        rows.down[i] = static_cast<std::int64_t>(dx[i][1] * 65536.0);
    }
    rows.step = step;
    rows.across[0] = step.u, rows.across[1] = step.v, rows.across[2] = step.r;
    rows.across[3] = step.g, rows.across[4] = step.b, rows.across[5] = step.a;

    // Each slanted edge bounds the rows on the side away from the inside: for corners that
    // turn clockwise on screen an edge going down is on the right.
    int lefts = 0, rights = 0;
    for (int i = 0; i < count; ++i) {
        const RenderVertex &p = *corners[i], &q = *corners[(i + 1) % count];
        const double dy = static_cast<double>(q.y) - p.y;
        if (dy == 0)
            continue;
        const Edge edge{p.x, p.y, (static_cast<double>(q.x) - p.x) / dy};
        if (dy * area > 0)
            rows.rights[rights++] = edge;
        else
            rows.lefts[lefts++] = edge;
    }
    for (; lefts < 3; ++lefts)
        rows.lefts[lefts] = {-1e7, 0, 0};
    for (; rights < 3; ++rights)
        rows.rights[rights] = {1e7, 0, 0};
    rows.pixels = target_.data();
    rows.width = target_.width();
    rows.rowStart = rowStart, rows.rowEnd = rowEnd, rows.clipX0 = clipX0_, rows.clipX1 = clipX1_;
    rows.texture = texture;
    span(rows);
    return true;
}

} // namespace engine

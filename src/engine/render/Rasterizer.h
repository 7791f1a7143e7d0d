// Draws screen-space triangles into a frame buffer on the CPU: affine texture mapping,
// per-vertex colours, alpha, additive and multiplying blends, an optional gray look.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class FrameBuffer;
class Texture;

// A vertex in frame pixels (origin top-left, y down), with texture coordinates (origin at
// the texture's top-left, 0..1 across it) and an 8-bit RGBA colour.
struct RenderVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

enum class BlendMode : std::uint8_t { Alpha, Additive, Multiply, Opaque };

struct DrawState {
    const Texture* texture = nullptr; // none: the vertex colours alone
    BlendMode blend = BlendMode::Alpha;
    bool gray = false;                 // the texture in gray tones
};

// Whether the two triangles of an index list at `i` fan from one corner (p, q, r then p, r, s):
// together they are the quad p, q, r, s.
template <class Index>
constexpr bool FansFromOneCorner(const Index* i)
{
    return i[3] == i[0] && i[4] == i[2];
}

class Rasterizer {
public:
    explicit Rasterizer(FrameBuffer& target);

    // Drawing stays inside this rectangle (frame pixels, top-left origin); the whole frame by default.
    void set_clip(int x0, int y0, int x1, int y1);
    void ResetClip();

    // Triangles from an index list (three per triangle); two fanned from one corner are drawn as a quad.
    void DrawTriangles(const RenderVertex* vertices, const std::uint32_t* indices, int indexCount,
                       const DrawState& state);
    void DrawTriangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, const DrawState& state);
    // Corners in order around: the pixels of triangles (a, b, c) and (a, c, d). A flat convex
    // quad (a sprite drawn straight on) is filled as one polygon, one span a row.
    void DrawQuad(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, const RenderVertex& d,
                  const DrawState& state);

    // Whether corners whose alphas, or-ed together, are `cornerAlphas` leave the frame as it
    // is: a clear colour blended over or added changes nothing (idle effects stay in a scene).
    static bool IsClear(const DrawState& state, std::uint8_t cornerAlphas)
    {
        return cornerAlphas == 0 && (state.blend == BlendMode::Alpha || state.blend == BlendMode::Additive);
    }

private:
    // Fills a convex polygon whose attributes lie on the plane through its first three corners.
    // Returns false, drawing nothing, when four corners are not such a polygon.
    bool DrawConvex(const RenderVertex* const* corners, int count, const DrawState& state);

    FrameBuffer& target_;
    int clipX0_, clipY0_, clipX1_, clipY1_;
};

} // namespace engine

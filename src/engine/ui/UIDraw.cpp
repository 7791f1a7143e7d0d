/*
 * Maps a rectangle's corners through the current placement to canvas units, then to frame pixels
 * for the painter. A placement holds until the next set_placement.
 */
#include "engine/ui/UIDraw.h"

#include <algorithm>
#include <cmath>

namespace engine {

UIAffine UIAffine::About(Vector2 point, Vector2 scale, float degrees)
{
    const float r = degrees * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
    // T(point) · R · S · T(−point)
    UIAffine m{cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, 0, 0};
    // The map has no offset yet, so this shows how far the point strays: (10, 0) at scale 2 goes
    // to (20, 0), and tx = -10 brings it back.
    const Vector2 moved = m.Apply(point);
    m.tx = point.x - moved.x;
    m.ty = point.y - moved.y;
    return m;
}

void UIDraw::Quad(const Rect& local, const Rect& uv, Color color, const DrawState& state)
{
    auto vertex = [&](float x, float y, float u, float v) {
        const Vector2 p = toCanvas_.Apply({x, y});
        RenderVertex out;
        out.x = p.x * scale_;
        // Canvas y grows upwards and frame y downwards: y 100 at scale 2 in a frame 600 high
        // becomes 400.
        out.y = frameHeight_ - p.y * scale_;
        out.u = u, out.v = v;
        out.r = ToByte(color.r), out.g = ToByte(color.g), out.b = ToByte(color.b), out.a = ToByte(color.a);
        return out;
    };
    const RenderVertex bl = vertex(local.xMin(), local.yMin(), uv.xMin(), uv.yMax());
    const RenderVertex tl = vertex(local.xMin(), local.yMax(), uv.xMin(), uv.yMin());
    const RenderVertex tr = vertex(local.xMax(), local.yMax(), uv.xMax(), uv.yMin());
    const RenderVertex br = vertex(local.xMax(), local.yMin(), uv.xMax(), uv.yMax());
    painter_.DrawQuad(bl, tl, tr, br, state);
}

} // namespace engine

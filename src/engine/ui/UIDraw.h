// Drawing UI graphics: rectangles in canvas units, mapped through the element's placement
// (its pivot, scale and rotation and its parents') to frame pixels.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/FramePainter.h"

namespace engine {

// A 2D affine map: p' = (a·x + b·y + tx, c·x + d·y + ty).
struct UIAffine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    UIAffine operator*(const UIAffine& o) const
    {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
                a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }
    UIAffine Inverse() const
    {
        const float det = a * d - b * c;
        if (det == 0)
            return {0, 0, 0, 0, 0, 0};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
    }
    // Scaling and turning (degrees) about a point.
    static UIAffine About(Vector2 point, Vector2 scale, float degrees);
};

class UIDraw {
public:
    UIDraw(FramePainter& painter, float frameHeight, float scaleFactor)
        : painter_(painter), frameHeight_(frameHeight), scale_(scaleFactor)
    {
    }
    void set_placement(const UIAffine& toCanvas) { toCanvas_ = toCanvas; }
    float scaleFactor() const { return scale_; }

    // `uv` is the texture region with its origin at the texture's top-left (0..1).
    void Quad(const Rect& local, const Rect& uv, Color color, const DrawState& state);

private:
    FramePainter& painter_;
    float frameHeight_;
    float scale_;
    UIAffine toCanvas_;
};

} // namespace engine

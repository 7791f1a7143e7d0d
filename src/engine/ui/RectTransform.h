// The rectangle of a UI object inside its parent's: anchors (fractions of the parent's
// rectangle), a pivot (fraction of its own), a size beyond the anchors' span, and the
// pivot's offset from the anchors, which is the object's local position (x, y). The
// object's local scale and its rotation about z apply around the pivot.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    void set_anchorMin(Vector2 a) { anchorMin_ = a; }
    Vector2 anchorMax() const { return anchorMax_; }
    void set_anchorMax(Vector2 a) { anchorMax_ = a; }
    Vector2 pivot() const { return pivot_; }
    // The size added to the span between the anchors (the whole size when they meet).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void set_sizeDelta(Vector2 s) { sizeDelta_ = s; }
    // The pivot's offset from the anchors' reference point: the transform's local x and y.
    Vector2 anchoredPosition() const;
    void set_anchoredPosition(Vector2 p);

    // The rectangle within a parent rectangle, in the parent's units.
    Rect RectIn(const Rect& parent) const;
    // The rectangle in canvas units, relative to the pivot (x and y are −pivot × size), as
    // laid out in the parent's rectangle now.
    Rect rect() const;
    // The parent's rectangle (the screen's for a canvas's children), in the parent's frame.
    Rect parentRect() const;
    // Sets the size along one axis while keeping the anchors (as an editor would).
    enum class Axis { Horizontal, Vertical };
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Both axes.
    void SetSize(Vector2 size);

    // Laid out in the whole screen instead of its parent's rectangle: a backdrop or a dimming
    // layer that must reach every edge past the canvas's layout area.
    bool fillsScreen() const { return fillsScreen_; }
    void set_fillsScreen(bool f) { fillsScreen_ = f; }

    // Anchors, pivot, size and position in one call.
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);

private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    bool fillsScreen_ = false;
};

} // namespace engine

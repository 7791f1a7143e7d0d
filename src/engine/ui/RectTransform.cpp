/*
 * Computes rectangles from anchors, pivot, size delta and the transform's local position. RectIn
 * does one step from parent to child, and LayoutRectOf repeats it down from the outermost canvas.
 * Nothing is cached, so each query walks the parents again and sees their present values.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

Vector2 RectTransform::anchoredPosition() const
{
    const Transform* t = transform();
    return t ? t->localPosition().xy() : Vector2{};
}

void RectTransform::set_anchoredPosition(Vector2 p)
{
    if (Transform* t = transform())
        t->set_localPosition({p.x, p.y, t->localPosition().z});
}

Rect RectTransform::RectIn(const Rect& parent) const
{
    const Vector2 lo{parent.x + parent.width * anchorMin_.x, parent.y + parent.height * anchorMin_.y};
    const Vector2 hi{parent.x + parent.width * anchorMax_.x, parent.y + parent.height * anchorMax_.y};
    const Vector2 size = hi - lo + sizeDelta_;
    // With a parent from x 0 to 200, both anchors and the pivot at 0.5, size delta 100 and
    // position 10, the pivot lands at 110 and the left edge at 60.
    const Vector2 reference = lo + Vector2::Scale(hi - lo, pivot_);
    const Vector2 pivotAt = reference + anchoredPosition();
    return {pivotAt.x - size.x * pivot_.x, pivotAt.y - size.y * pivot_.y, size.x, size.y};
}

namespace {

bool UnderCanvas(const GameObject* o)
{
    for (const GameObject* p = o ? o->parent() : nullptr; p; p = p->parent())
        if (p->GetComponent<Canvas>())
            return true;
    return false;
}

// Keeps overwriting the result on the way up, so the outermost canvas wins, unlike
// Graphic::canvas(), which stops at the nearest.
const Canvas* CanvasOf(const GameObject* o)
{
    const Canvas* found = nullptr;
    for (; o; o = o->parent())
        if (const Canvas* c = o->GetComponent<Canvas>())
            found = c;
    return found;
}

// The rectangle an object lays its children out in, as the canvas layout computes it.
Rect LayoutRectOf(const GameObject* o)
{
    if (!o)
        return {};
    // Only an outermost canvas ends the walk with its root rectangle; a nested one is laid out
    // like any other object.
    if (const Canvas* c = o->GetComponent<Canvas>(); c && !UnderCanvas(o))
        return c->rootRect();
    const RectTransform* rt = o->GetComponent<RectTransform>();
    const Canvas* canvas = rt && rt->fillsScreen() ? CanvasOf(o) : nullptr;
    const Rect parent = canvas ? canvas->screenRect() : LayoutRectOf(o->parent());
    return rt ? rt->RectIn(parent) : parent;
}

} // namespace

Rect RectTransform::parentRect() const { return gameObject() ? LayoutRectOf(gameObject()->parent()) : Rect{}; }

Rect RectTransform::rect() const
{
    const Rect r = RectIn(parentRect());
    return {-pivot_.x * r.width, -pivot_.y * r.height, r.width, r.height};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const Rect parent = parentRect();
    // Solves RectIn's size for the delta: anchors 0 and 1 in a parent 300 wide need -50 for a size
    // of 250.
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
}

void RectTransform::SetSize(Vector2 size)
{
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta)
{
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    set_anchoredPosition(anchoredPosition);
}

} // namespace engine

/*
 * Lays out, draws and hit-tests the object trees of the enabled canvases. Layout flattens a tree
 * into a list with parents before children; drawing walks that list forwards and picking walks it
 * backwards, so what is drawn last is hit first. No layout is kept: each call works it out again
 * from the current transforms and screen size. OnEnable and OnDisable keep the shared list of
 * canvases, which ordered() filters and sorts for the static methods.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/FramePainter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::scaleFactor() const
{
    const Rect area = Screen::layoutArea();
    // At least one pixel a side keeps the factor above zero, since other methods divide by it and
    // the blend below takes logarithms.
    const float w = std::max(area.width, 1.0f), h = std::max(area.height, 1.0f);
    const float rw = std::max(referenceResolution_.x, 1.0f), rh = std::max(referenceResolution_.y, 1.0f);
    // A 1080 × 2400 area gives 1080 / 1080 = 1 here, where the blend below gives about 1.12 at a
    // match of 0.5.
    if (matchShorterSide_)
        return std::min(w, h) / std::min(rw, rh);
    const float m = std::clamp(match_, 0.0f, 1.0f);
    // Blending the logarithms gives a weighted geometric mean: at 0.5, ratios of 2 and 1 give
    // about 1.41, and ratios of 2 and 0.5 cancel out to 1.
    return std::exp2(std::log2(w / rw) * (1 - m) + std::log2(h / rh) * m);
}

Rect Canvas::rootRect() const
{
    const float s = scaleFactor();
    const Rect area = Screen::layoutArea();
    return {area.x / s, area.y / s, area.width / s, area.height / s};
}

Rect Canvas::screenRect() const
{
    const float s = scaleFactor();
    return {0, 0, static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

void Canvas::Layout(std::vector<Node>& out) const
{
    // Cleared before the early return, so a caller that reuses the list does not see another
    // canvas's nodes.
    out.clear();
    GameObject* self = gameObject();
    if (!self || !self->activeInHierarchy())
        return;
    const Rect root = rootRect();
    // The canvas's own object gets the root rectangle; its own scale and rotation are not applied.
    out.push_back({self, root, {}});
    LayoutChildren(self, root, {}, out);
}

void Canvas::LayoutChildren(const GameObject* parent, const Rect& parentRect, const UIAffine& parentMap,
                            std::vector<Node>& out) const
{
    for (int i = 0; i < parent->childCount(); ++i) {
        GameObject* child = parent->GetChild(i);
        // Leaving out a child leaves out everything below it, so its own flag is enough: the
        // objects above it were tested on the way down.
        if (!child->activeSelf() || child->destroyed())
            continue;
        RectTransform* rt = child->GetComponent<RectTransform>();
        // Without a RectTransform an object takes over its parent's rectangle. One that fills the
        // screen is measured against the whole screen at any depth, though the maps of its parents
        // still apply to it.
        const Rect rect = rt ? rt->RectIn(rt->fillsScreen() ? screenRect() : parentRect) : parentRect;
        const Transform* t = child->transform();
        const Vector2 pivot = rt ? rect.position() + Vector2::Scale(rect.size(), rt->pivot()) : rect.center();
        const Vector3 scale = t->localScale();
        // Scale and rotation go only into the map and leave the rectangle as it is. Multiplying by
        // the parent's map hands them down to everything below.
        const UIAffine map = parentMap * UIAffine::About(pivot, {scale.x, scale.y}, t->localEulerAngles().z);
        out.push_back({child, rect, map});
        LayoutChildren(child, rect, map, out);
    }
}

std::vector<Canvas*> Canvas::ordered()
{
    std::vector<Canvas*> out;
    for (Canvas* c : registered_) {
        if (!c->isActiveAndEnabled())
            continue;
        // The outer canvas's layout already takes in the objects of a canvas below it, so listing
        // both would draw them twice.
        bool nested = false;
        for (GameObject* p = c->gameObject()->parent(); p && !nested; p = p->parent())
            nested = p->GetComponent<Canvas>() != nullptr;
        if (!nested)
            out.push_back(c);
    }
    // Stable, so canvases of equal order stay in the order they were enabled and the latest is
    // drawn on top.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder_ < b->sortingOrder_; });
    return out;
}

void Canvas::DrawAll(FramePainter& painter)
{
    std::vector<Node> nodes;
    for (Canvas* canvas : ordered()) {
        canvas->Layout(nodes);
        // All controls refresh their tints before the first graphic is drawn, so a graphic's place
        // in the list does not decide whether it shows this frame's tint.
        for (const Node& n : nodes)
            for (const auto& c : n.object->components())
                if (auto* s = dynamic_cast<Selectable*>(c.get()); s && !s->destroyed())
                    s->RefreshTint();
        UIDraw draw(painter, static_cast<float>(painter.height()), canvas->scaleFactor());
        for (const Node& n : nodes) {
            // The rectangle is in the parent's frame, so the node's map must be set before its
            // graphics draw.
            draw.set_placement(n.toCanvas);
            for (const auto& c : n.object->components())
                if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !g->destroyed() && g->isActiveAndEnabled())
                    g->Draw(draw, n.rect);
        }
    }
}

Graphic* Canvas::RaycastGraphic(Vector2 screen)
{
    std::vector<Node> nodes;
    const std::vector<Canvas*> canvases = ordered();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        (*it)->Layout(nodes);
        // Layout is in canvas units: at a factor of 2, pixel 300 is unit 150.
        const Vector2 point = screen / (*it)->scaleFactor();
        for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
            const auto& components = n->object->components();
            for (auto c = components.rbegin(); c != components.rend(); ++c) {
                auto* g = dynamic_cast<Graphic*>(c->get());
                if (!g || g->destroyed() || !g->raycastTarget() || !g->isActiveAndEnabled())
                    continue;
                // The point is carried back into the node's frame, so a turned or scaled graphic
                // is hit where it is seen.
                if (n->rect.Contains(n->toCanvas.Inverse().Apply(point)))
                    return g;
            }
        }
    }
    return nullptr;
}

// `rect` and `local` are written only on success, so test the result before using them.
bool Canvas::ScreenToLocal(const GameObject* object, Vector2 screen, Rect& rect, Vector2& local)
{
    std::vector<Node> nodes;
    for (Canvas* canvas : ordered()) {
        canvas->Layout(nodes);
        for (const Node& n : nodes)
            if (n.object == object) {
                rect = n.rect;
                local = n.toCanvas.Inverse().Apply(screen / canvas->scaleFactor());
                return true;
            }
    }
    return false;
}

void Canvas::OnEnable()
{
    // A canvas listed twice would be laid out and drawn twice.
    if (std::find(registered_.begin(), registered_.end(), this) == registered_.end())
        registered_.push_back(this);
}

// The list holds plain pointers, so a canvas must leave it before it is destroyed.
void Canvas::OnDisable() { std::erase(registered_, this); }

} // namespace engine

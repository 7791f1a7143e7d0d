// A screen-space canvas: its UI objects are laid out over the screen's layout area
// (Screen::layoutArea) in canvas units, scaled from a reference resolution (1080 × 1920 by
// default), and drawn over the cameras' images in hierarchy order.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIDraw.h"

#include <vector>

namespace engine {

class FramePainter;
class GameObject;
class Graphic;

class Canvas : public Behaviour {
public:
    // Canvases of higher order draw over lower ones and take presses first.
    int sortingOrder() const { return sortingOrder_; }
    void set_sortingOrder(int o) { sortingOrder_ = o; }
    void set_matchShorterSide(bool m) { matchShorterSide_ = m; }

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The layout area in canvas units: where the canvas's children are laid out.
    Rect rootRect() const;
    // The whole screen in canvas units: for objects that fill the screen (RectTransform::fillsScreen).
    Rect screenRect() const;

    // Every object under the canvas with its rectangle (in its parent's frame) and the map
    // from that frame to canvas units, in drawing order; inactive objects are left out.
    struct Node {
        GameObject* object;
        Rect rect;
        UIAffine toCanvas;
    };
    void Layout(std::vector<Node>& out) const;

    // Top-level canvases in drawing order.
    static std::vector<Canvas*> ordered();
    // Draws every canvas.
    static void DrawAll(FramePainter& painter);
    // The topmost graphic under a screen point (pixels from the bottom-left) that takes presses.
    static Graphic* RaycastGraphic(Vector2 screen);
    // Where a screen point falls in an object's rectangle; false when the object is not laid out.
    static bool ScreenToLocal(const GameObject* object, Vector2 screen, Rect& rect, Vector2& local);

    void OnEnable() override;
    void OnDisable() override;

private:
    void LayoutChildren(const GameObject* parent, const Rect& parentRect, const UIAffine& parentMap,
                        std::vector<Node>& out) const;

    int sortingOrder_ = 0;
    Vector2 referenceResolution_{1080, 1920};
    float match_ = 0.5f;
    bool matchShorterSide_ = false;

    static inline std::vector<Canvas*> registered_;
};

} // namespace engine

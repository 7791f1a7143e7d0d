// A panel's texts and controls as laid out on the screen, and what a player would see amiss
// in them: a text out of its panel or running into a control, a control without a margin
// inside the window.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>
#include <vector>

struct UiBox {
    const engine::GameObject* object;
    engine::Rect rect; // screen pixels
    // A text's letters, in screen pixels; 0 for a control.
    float fontPixels = 0;
};

struct PanelBoxes {
    std::vector<UiBox> texts, controls;
    // The rectangle of the child named "Panel" of the root: the panel's picture.
    engine::Rect panel;
};

inline bool UiUnder(const engine::GameObject* object, const engine::GameObject* root)
{
    for (; object; object = object->parent())
        if (object == root)
            return true;
    return false;
}

// The shown texts and controls under `root`.
inline PanelBoxes MeasurePanel(const engine::GameObject* root)
{
    PanelBoxes out;
    std::vector<engine::Canvas::Node> nodes;
    for (engine::Canvas* canvas : engine::Canvas::ordered()) {
        canvas->Layout(nodes);
        const float s = canvas->scaleFactor();
        for (const auto& n : nodes) {
            if (!UiUnder(n.object, root) || !n.object->activeInHierarchy())
                continue;
            const engine::Vector2 a = n.toCanvas.Apply(n.rect.position()) * s;
            const engine::Vector2 b = n.toCanvas.Apply(n.rect.position() + n.rect.size()) * s;
            const UiBox box{n.object, engine::Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                                           std::max(a.y, b.y))};
            if (n.object->name() == "Panel" && n.object->parent() == root)
                out.panel = box.rect;
            if (const auto* text = n.object->GetComponent<engine::Text>(); text && !text->text().empty())
                out.texts.push_back({box.object, box.rect, static_cast<float>(text->fontSize()) * s});
            if (n.object->GetComponent<engine::Button>())
                out.controls.push_back(box);
        }
    }
    return out;
}

// One line for each fault: every text inside the panel and `gap` pixels clear of every
// control it is not part of; every control `margin` pixels inside the window.
inline std::vector<std::string> PanelFaults(const PanelBoxes& boxes, const engine::Rect& window, float margin = 8,
                                            float gap = 4)
{
    const auto grown = [](const engine::Rect& r, float by) {
        return engine::Rect::MinMax(r.xMin() - by, r.yMin() - by, r.xMax() + by, r.yMax() + by);
    };
    const auto inside = [](const engine::Rect& inner, const engine::Rect& outer) {
        return inner.xMin() >= outer.xMin() && inner.yMin() >= outer.yMin() && inner.xMax() <= outer.xMax() &&
               inner.yMax() <= outer.yMax();
    };
    const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
    };
    std::vector<std::string> faults;
    if (boxes.panel.width <= 0)
        faults.push_back("no panel shown");
    for (const UiBox& c : boxes.controls)
        if (!inside(grown(c.rect, margin), window))
            faults.push_back(c.object->name() + " is not inside the window with a margin");
    for (const UiBox& t : boxes.texts) {
        if (!inside(t.rect, boxes.panel))
            faults.push_back(t.object->name() + " leaves its panel");
        for (const UiBox& c : boxes.controls)
            // A button's own label lies on it.
            if (!UiUnder(t.object, c.object) && overlap(grown(t.rect, gap), c.rect))
                faults.push_back(t.object->name() + " runs into " + c.object->name());
    }
    return faults;
}

// One line for each fault a finger meets on a phone whose CSS pixel is `pixelsPerCss` screen
// pixels: a control smaller than 44 CSS pixels either way, two controls closer than 8, a text
// smaller than 12.
inline std::vector<std::string> TouchFaults(const PanelBoxes& boxes, float pixelsPerCss = 1)
{
    std::vector<std::string> faults;
    const auto css = [&](float pixels) { return pixels / pixelsPerCss; };
    for (size_t i = 0; i < boxes.controls.size(); ++i) {
        const UiBox& c = boxes.controls[i];
        if (css(c.rect.width) < 44 || css(c.rect.height) < 44)
            faults.push_back(c.object->name() + " is " + std::to_string(css(c.rect.width)) + " x " +
                             std::to_string(css(c.rect.height)));
        for (size_t j = i + 1; j < boxes.controls.size(); ++j) {
            const UiBox& d = boxes.controls[j];
            if (UiUnder(c.object, d.object) || UiUnder(d.object, c.object))
                continue;
            const float dx = std::max({c.rect.xMin() - d.rect.xMax(), d.rect.xMin() - c.rect.xMax(), 0.0f});
            const float dy = std::max({c.rect.yMin() - d.rect.yMax(), d.rect.yMin() - c.rect.yMax(), 0.0f});
            if (css(std::max(dx, dy)) < 8)
                faults.push_back(c.object->name() + " and " + d.object->name() + " are " + std::to_string(css(std::max(dx, dy))) +
                                 " apart");
        }
    }
    for (const UiBox& t : boxes.texts)
        if (css(t.fontPixels) < 12)
            faults.push_back(t.object->name() + "'s text is " + std::to_string(css(t.fontPixels)) + " px");
    return faults;
}

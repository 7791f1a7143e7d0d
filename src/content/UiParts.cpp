/*
 * Builds UI objects in code: a UiObject call makes the object and its rectangle, and the Add
 * functions then hang images or text on it. The shorter UiObject forms and UiWhole all end in the
 * one that takes a pivot. Sprites come from the art library by name, at once or, through
 * SpriteWhenShown, when the object is first enabled. KeyFocus builds on the same helpers to give a
 * panel its focus ring.
 */
#include "content/UiParts.h"

#include "content/Art.h"
#include "toolkit/GUI_KeyFocus.h"
#include "toolkit/GUI_ShapePlacement.h"

#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;
using engine::Vector2;

GameObject* UiObject(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                     Vector2 pivot, Vector2 position, Vector2 size)
{
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>()->Set(anchorMin, anchorMax, pivot, position, size);
    return o;
}

GameObject* UiObject(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                     Vector2 position, Vector2 size)
{
    return UiObject(name, parent, anchorMin, anchorMax, {0.5f, 0.5f}, position, size);
}

GameObject* UiObject(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size)
{
    return UiObject(name, parent, anchor, anchor, {0.5f, 0.5f}, position, size);
}

GameObject* UiWhole(const std::string& name, GameObject* parent)
{
    // With the anchors at the parent's corners, position and size are offsets from its rectangle,
    // so zeros make the object cover it exactly.
    return UiObject(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

void PlaceInLandscape(GameObject* o, Vector2 anchor, Vector2 position, std::optional<Vector2> size, float scale)
{
    auto* placement = o->AddComponent<GUI_ShapePlacement>();
    // This has to come before the next line, which falls back on the portrait size when no size is
    // given. The object's rectangle must therefore be set before PlaceInLandscape is called.
    placement->KeepPortraitPlace();
    placement->landscape = {anchor, anchor, {0.5f, 0.5f}, position, size.value_or(placement->portrait.size), scale};
}

void FillScreen(GameObject* o)
{
    // An object without a rectangle is passed over silently.
    if (auto* rt = o->GetComponent<engine::RectTransform>())
        rt->set_fillsScreen(true);
}

namespace {

engine::Image* AddPlainImage(GameObject* o, engine::Color color, bool takesPresses)
{
    auto* image = o->AddComponent<engine::Image>();
    image->set_color(color);
    image->set_raycastTarget(takesPresses);
    return image;
}

} // namespace

engine::Image* AddImage(GameObject* o, std::string_view sprite, engine::Color color, bool takesPresses)
{
    auto* image = AddPlainImage(o, color, takesPresses);
    image->set_sprite(Art::Get(sprite));
    return image;
}

engine::Image* AddImageDrawnWhenShown(GameObject* o, std::string_view sprite, engine::Color color, bool takesPresses)
{
    auto* image = AddPlainImage(o, color, takesPresses);
    // OnEnable reads this name, so it must be set before the component is first enabled.
    o->AddComponent<SpriteWhenShown>()->sprite = sprite;
    return image;
}

void SpriteWhenShown::OnEnable()
{
    auto* image = GetComponent<engine::Image>();
    // OnEnable runs again each time the object is switched back on. The check keeps the first
    // sprite, or one set by other code in the meantime, and avoids asking for it again.
    if (image && !image->sprite())
        image->set_sprite(Art::Get(sprite));
}

engine::Text* AddText(GameObject* o, const std::string& text, int size, engine::Color color, engine::FontStyle style,
                      engine::TextAnchor alignment)
{
    auto* t = o->AddComponent<engine::Text>();
    t->set_text(text);
    t->set_font(engine::Font::Default());
    t->set_fontSize(size);
    t->set_fontStyle(style);
    t->set_alignment(alignment);
    t->set_color(color);
    return t;
}

void KeyFocus(GameObject* panel, const std::vector<GUI_Button*>& buttons)
{
    auto* focus = panel->AddComponent<GUI_KeyFocus>();
    for (GUI_Button* b : buttons)
        focus->buttons.emplace_back(b);
    GameObject* ring = UiObject("FocusRing", panel, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // The ring takes no presses, since it would otherwise keep them from the button it surrounds.
    // It starts with the round picture, the same one as roundRing below.
    focus->ring = AddImage(ring, "pulse", kFocusRing, false);
    focus->roundRing = Art::Get("pulse");
    focus->wideRing = Art::Get("highlight");
    ring->SetActive(false);
}

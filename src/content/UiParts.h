// The small pieces every screen is built from: a laid-out UI object, an image, a text.
#pragma once

#include "toolkit/GUI_Button.h"

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A UI object under `parent` with its rectangle: anchors, pivot, position and size.
engine::GameObject* UiObject(const std::string& name, engine::GameObject* parent, engine::Vector2 anchorMin,
                             engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 position,
                             engine::Vector2 size);
// The same with its pivot in the middle.
engine::GameObject* UiObject(const std::string& name, engine::GameObject* parent, engine::Vector2 anchorMin,
                             engine::Vector2 anchorMax, engine::Vector2 position, engine::Vector2 size);
// The same anchored at one point.
engine::GameObject* UiObject(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size);

// A UI object over the whole of its parent.
engine::GameObject* UiWhole(const std::string& name, engine::GameObject* parent);

// Gives a UI object a landscape place, taken on landscape screens: anchored at one point, at
// that position, with that size (its own when none is given) and scale. Its rectangle now
// stays its portrait place.
void PlaceInLandscape(engine::GameObject* o, engine::Vector2 anchor, engine::Vector2 position,
                      std::optional<engine::Vector2> size = {}, float scale = 1);
// A full-screen layer (a dimming backdrop, the curtain) that reaches every edge of the screen.
void FillScreen(engine::GameObject* o);

// An image of the art library's sprite of that name; `takesPresses` keeps presses from
// reaching what lies behind it.
engine::Image* AddImage(engine::GameObject* o, std::string_view sprite, engine::Color color = engine::Color::white(),
                        bool takesPresses = true);

// An image whose sprite is drawn the first time it is shown, for a large picture on a screen
// that opens later (the map's settings panel): the scene comes up without waiting for it. The
// screen must be switched off before the scene is built to its end.
engine::Image* AddImageDrawnWhenShown(engine::GameObject* o, std::string_view sprite,
                                      engine::Color color = engine::Color::white(), bool takesPresses = true);

// What AddImageDrawnWhenShown adds beside the image: puts the sprite on it when first enabled.
class SpriteWhenShown : public engine::Behaviour {
public:
    std::string sprite;
    void OnEnable() override;
};

engine::Text* AddText(engine::GameObject* o, const std::string& text, int size, engine::Color color = engine::Color::white(),
                      engine::FontStyle style = engine::FontStyle::Normal,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

// The keyboard's focus, on every screen and panel.
inline constexpr engine::Color kFocusRing{1.0f, 0.86f, 0.35f, 1};
// The keyboard's way through a panel's buttons, in that order, with its focus ring.
void KeyFocus(engine::GameObject* panel, const std::vector<GUI_Button*>& buttons);

// The keyboard's way through a screen's buttons: Tab (Shift+Tab backwards) moves the focus from
// button to button in their order, round and round; an arrow moves it to the nearest button
// that way on screen (or along the order where none lies that way); Enter or Space clicks the
// focused one. A
// ring over the focused button shows the focus once a key has moved it; the pointer hides it.
#pragma once

#include "toolkit/GUI_Button.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <memory>
#include <vector>

class GUI_KeyFocus : public engine::Behaviour {
public:
    // In the order the focus runs; the first takes it whenever the screen shows.
    std::vector<engine::Ref<GUI_Button>> buttons;
    // The ring: a UI image laid over the focused button, a little larger than it, showing
    // `roundRing` over a round button and `wideRing` over a wide one.
    engine::Ref<engine::Image> ring;
    std::shared_ptr<engine::Sprite> roundRing, wideRing;

    // The focused button's index in `buttons`.
    int focused() const { return _focused; }
    bool ringShown() const { return ring && ring->gameObject()->activeSelf(); }

    void OnEnable() override;
    void Update() override;

    // This frame's step of a keyboard focus: +1 on Tab, Right and one of Up or Down, −1 on
    // Shift+Tab, Left and the other; 0 without those keys or with both ways at once.
    static int KeyStep(bool upIsForward);
    // Lays `ring` over `button`, a little larger than it: `round` over a round button, `wide`
    // over a wide one. The ring stands on the button itself, so it follows it wherever the
    // layout puts it.
    static void PlaceRing(engine::Image& ring, GUI_Button& button, const std::shared_ptr<engine::Sprite>& round,
                          const std::shared_ptr<engine::Sprite>& wide);

private:
    void Focus(int index, bool showRing);
    // The nearest button from the focused one in that direction on screen; where none lies
    // that way, the next in order or the one before.
    int Toward(engine::Vector2 direction) const;
    int _focused = 0;
    engine::Vector2 _pointer;
};

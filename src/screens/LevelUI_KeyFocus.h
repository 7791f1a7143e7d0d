// The map by the keyboard: the arrows and Tab (Shift+Tab backwards) move a focus ring from
// open level to open level, the view following it, then over the map's buttons and round
// again; Enter or Space opens the focused level or presses the focused button; each panel's
// key (S the settings, D the daily level, E endless play, C a code) opens and closes it. While a panel
// or the making spinner shows, the keys are theirs. The ring and a line of the keys show once
// a key has moved it; the pointer hides them.
#pragma once

#include "screens/LevelUI_Main.h"
#include "toolkit/GUI_Button.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <memory>

#include <vector>

class LevelUI_KeyFocus : public engine::Behaviour {
public:
    // A panel of the map: shown while `root` is active, opened and closed by its buttons.
    struct Panel {
        engine::KeyCode key;
        engine::Ref<engine::GameObject> root;
        engine::Ref<GUI_Button> openButton, closeButton;
        // A panel that takes typing: its key opens it, and is typed once it is open.
        bool takesText = false;
    };
    engine::Ref<LevelUI_Main> map;
    std::vector<Panel> panels;
    // Shown while a level is being made.
    engine::Ref<engine::GameObject> spinner;
    // Stands over the focused icon, drawn in front of it.
    engine::Ref<engine::GameObject> ring;
    // The map's buttons the ring visits after the levels, in this order: any button added here
    // joins the ring (one that is hidden or cannot be pressed is passed over).
    std::vector<engine::Ref<GUI_Button>> buttons;
    // Laid over a focused button, as on the panels (GUI_KeyFocus::PlaceRing).
    engine::Ref<engine::Image> buttonRing;
    std::shared_ptr<engine::Sprite> roundRing, wideRing;
    // The line that tells the keys, shown with the ring.
    engine::Ref<engine::GameObject> keyGuide;

    // The focused icon's index in the map's icons; none (-1) before the map is laid out. While
    // the focus is on a button, the icon it left.
    int focused() const { return _focused; }
    // The focused button's index in `buttons`; none (-1) while the focus is on a level.
    int focusedButton() const { return _button; }
    bool ringShown() const;

    void Update() override;

private:
    // Moves the focus one stop round the ring: the open levels, then the buttons shown.
    void Step(int step);
    void ShowRing(bool show);
    bool Open(int index) const;
    bool Pressable(int button) const;
    int _focused = -1;
    int _button = -1;
    engine::Vector2 _pointer;
};

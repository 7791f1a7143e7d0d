// The map by the keyboard: the arrows and Tab (Shift+Tab backwards) move a focus ring from
// open level to open level, the view following it; Enter or Space opens the focused level;
// each panel's key (S the settings, D the daily level, E endless play, C a code) opens and closes it.
// While a panel or the making spinner shows, the keys are theirs. The ring shows once a key
// has moved it; the pointer hides it.
#pragma once

#include "screens/LevelUI_Main.h"
#include "toolkit/GUI_Button.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/input/Input.h"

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

    // The focused icon's index in the map's icons; none (-1) before the map is laid out.
    int focused() const { return _focused; }

    void Update() override;

private:
    // The next open icon from the focused one in that direction, or the focused one.
    int NextOpen(int step) const;
    bool Open(int index) const;
    int _focused = -1;
    engine::Vector2 _pointer;
};

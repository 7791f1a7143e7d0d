// The map by the keyboard: the arrows and Tab (Shift+Tab backwards) move a focus ring from
// open level to open level, the view following it; Enter or Space opens the focused level;
// S opens and closes the settings. The ring shows once a key has moved it; the pointer hides it.
#pragma once

#include "screens/LevelUI_Main.h"
#include "screens/LevelUI_SettingGUI.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"

class LevelUI_KeyFocus : public engine::Behaviour {
public:
    engine::Ref<LevelUI_Main> map;
    engine::Ref<LevelUI_SettingGUI> settings;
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

#include "screens/LevelUI_KeyFocus.h"

#include "model/GameLevel.h"
#include "screens/CameraInputMove.h"
#include "screens/LevelUI_LevelIcon.h"
#include "toolkit/GUI_KeyFocus.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::KeyCode;

bool LevelUI_KeyFocus::Open(int index) const
{
    const auto& icons = map->levelIcons;
    if (index < 0 || index >= static_cast<int>(icons.size()))
        return false;
    const LevelUI_LevelIcon* icon = icons[static_cast<size_t>(index)].get();
    return icon && icon->gameLevel() && icon->gameLevel()->isUnlock();
}

int LevelUI_KeyFocus::NextOpen(int step) const
{
    for (int i = _focused + step; i >= 0 && i < static_cast<int>(map->levelIcons.size()); i += step)
        if (Open(i))
            return i;
    return _focused;
}

void LevelUI_KeyFocus::Update()
{
    if (!map || map->levelIcons.empty())
        return;
    if (_focused < 0) {
        // The player's current level: the last open one.
        for (int i = 0; i < static_cast<int>(map->levelIcons.size()); ++i)
            if (Open(i))
                _focused = i;
        _pointer = Input::mousePosition();
        if (_focused < 0)
            return;
    }
    if (Input::GetMouseButtonDown(0) || Input::mousePosition() != _pointer) {
        _pointer = Input::mousePosition();
        if (ring)
            ring->SetActive(false);
    }
    if (spinner && spinner->activeInHierarchy())
        return;
    const auto shows = [](const Panel& p) { return p.root && p.root->activeSelf(); };
    const Panel* open = nullptr;
    for (const Panel& p : panels)
        if (shows(p))
            open = &p;
    for (const Panel& p : panels) {
        // One panel at a time: another's key waits until the open one is closed.
        if (!Input::GetKeyDown(p.key) || (open && (open != &p || p.takesText)))
            continue;
        GUI_Button* button = open ? p.closeButton.get() : p.openButton.get();
        if (button && button->IsInteractable())
            button->OnPointerClick();
        return;
    }
    // The open panel has the keys meanwhile.
    if (open)
        return;
    // The path climbs the screen: Up is the next level.
    const int step = GUI_KeyFocus::KeyStep(true);
    LevelUI_LevelIcon* icon = map->levelIcons[static_cast<size_t>(_focused)].get();
    if (step != 0 && icon) {
        // A first key only shows where the focus is.
        if (ring && ring->activeSelf())
            _focused = NextOpen(step);
        icon = map->levelIcons[static_cast<size_t>(_focused)].get();
        if (ring)
            ring->SetActive(true);
        if (map->mainCameraMove && icon) {
            map->mainCameraMove->CenterOn(icon->gameObject());
            map->HideOrShowIcon();
        }
    }
    if (!icon)
        return;
    if (ring)
        ring->transform()->set_position(icon->transform()->position());
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space))
        icon->OnMouseUpAsButton();
}

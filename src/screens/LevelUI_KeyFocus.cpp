/*
 * Turns each frame's keys and pointer into one focus on the map and into presses of what has it.
 * _button decides where the focus is: from 0 up it is on a button, below 0 on the icon _focused.
 * Update goes from the strongest claim to the weakest: pointer, spinner, panel keys, an open
 * panel, the step keys and last Enter or Space. Step changes the focus, and ShowRing then picks
 * the matching ring.
 */
#include "screens/LevelUI_KeyFocus.h"

#include "model/GameLevel.h"
#include "screens/CameraInputMove.h"
#include "screens/LevelUI_LevelIcon.h"
#include "toolkit/GUI_KeyFocus.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

#include <algorithm>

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

bool LevelUI_KeyFocus::Pressable(int button) const
{
    const GUI_Button* b = buttons[static_cast<size_t>(button)].get();
    return b && b->gameObject()->activeInHierarchy() && b->IsInteractable();
}

bool LevelUI_KeyFocus::ringShown() const
{
    return (ring && ring->activeSelf()) || (buttonRing && buttonRing->gameObject()->activeSelf());
}

void LevelUI_KeyFocus::ShowRing(bool show)
{
    if (ring)
        ring->SetActive(show && _button < 0);
    if (buttonRing)
        buttonRing->gameObject()->SetActive(show && _button >= 0);
    if (keyGuide)
        keyGuide->SetActive(show);
}

// Icons and buttons share one numbering, a button being the icon count plus its index: with 20
// icons, button 2 is stop 22. A focus that is no longer a stop stays where it is.
void LevelUI_KeyFocus::Step(int step)
{
    const int icons = static_cast<int>(map->levelIcons.size());
    std::vector<int> stops;
    for (int i = 0; i < icons; ++i)
        if (Open(i))
            stops.push_back(i);
    for (int b = 0; b < static_cast<int>(buttons.size()); ++b)
        if (Pressable(b))
            stops.push_back(icons + b);
    const int here = _button >= 0 ? icons + _button : _focused;
    const auto at = std::find(stops.begin(), stops.end(), here);
    if (at == stops.end())
        return;
    const int count = static_cast<int>(stops.size());
    // Adding count keeps a backward step from going negative: of 5 stops, from place 0 by -1 gives
    // (0 - 1 + 5) % 5 = 4, the last.
    const int next = stops[static_cast<size_t>((static_cast<int>(at - stops.begin()) + step + count) % count)];
    if (next >= icons) {
        _button = next - icons;
        if (buttonRing)
            GUI_KeyFocus::PlaceRing(*buttonRing, *buttons[static_cast<size_t>(_button)], roundRing, wideRing);
    } else {
        _button = -1;
        _focused = next;
    }
}

void LevelUI_KeyFocus::Update()
{
    if (!map || map->levelIcons.empty())
        return;
    // While no level is open the focus stays at -1 and the search runs again next frame. Noting
    // the pointer here keeps its first place from counting as a move.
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
        ShowRing(false);
    }
    // Any key, the panels' letters and Enter included, shows the line of the map's keys.
    if (keyGuide && Input::anyKeyDown())
        keyGuide->SetActive(true);
    if (spinner && spinner->activeInHierarchy())
        return;
    const auto shows = [](const Panel& p) { return p.root && p.root->activeSelf(); };
    const Panel* open = nullptr;
    for (const Panel& p : panels)
        if (shows(p))
            open = &p;
    // A panel that takes text cannot be closed by its key, since the letter belongs to the typing.
    for (const Panel& p : panels) {
        // One panel at a time: another's key waits until the open one is closed.
        if (!Input::GetKeyDown(p.key) || (open && (open != &p || p.takesText)))
            continue;
        GUI_Button* button = open ? p.closeButton.get() : p.openButton.get();
        if (button && button->IsInteractable())
            button->OnPointerClick();
        // The key counts as used even if its button could not be pressed.
        return;
    }
    // The open panel has the keys meanwhile, and the map's ring is out of sight under it.
    if (open) {
        ShowRing(false);
        return;
    }
    // The path climbs the screen: Up is the next level.
    const int step = GUI_KeyFocus::KeyStep(true);
    // A focused button that got hidden or disabled gives the focus back to the icon it was left
    // from.
    if (_button >= 0 && !Pressable(_button))
        _button = -1;
    if (step != 0) {
        // A first key only shows where the focus is.
        if (ringShown())
            Step(step);
        // Must follow Step, because the ring to show depends on whether the focus is now on a
        // button.
        ShowRing(true);
        LevelUI_LevelIcon* icon = map->levelIcons[static_cast<size_t>(_focused)].get();
        if (_button < 0 && map->mainCameraMove && icon) {
            map->mainCameraMove->CenterOn(icon->gameObject());
            map->HideOrShowIcon();
        }
    }
    const bool pressed = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space);
    if (_button >= 0) {
        if (pressed)
            buttons[static_cast<size_t>(_button)]->OnPointerClick();
        return;
    }
    LevelUI_LevelIcon* icon = map->levelIcons[static_cast<size_t>(_focused)].get();
    if (!icon)
        return;
    // Set each frame, so the ring also follows an icon that shakes.
    if (ring)
        ring->transform()->set_position(icon->transform()->position());
    if (pressed)
        icon->OnMouseUpAsButton();
}

#include "toolkit/GUI_KeyFocus.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

using engine::Input;
using engine::KeyCode;

void GUI_KeyFocus::OnEnable()
{
    _pointer = Input::mousePosition();
    Focus(0, false);
}

void GUI_KeyFocus::Update()
{
    if (buttons.empty())
        return;
    // The mouse or a finger takes over from the keys.
    if (Input::GetMouseButtonDown(0) || Input::mousePosition() != _pointer) {
        _pointer = Input::mousePosition();
        if (ring)
            ring->gameObject()->SetActive(false);
    }
    const int count = static_cast<int>(buttons.size());
    if (const int step = KeyStep(false)) {
        // A first key only shows where the focus is.
        Focus((_focused + (ringShown() ? step : 0) + count) % count, true);
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space))
        if (GUI_Button* button = buttons[static_cast<size_t>(_focused)].get(); button && button->IsInteractable())
            button->OnPointerClick();
}

int GUI_KeyFocus::KeyStep(bool upIsForward)
{
    // Shift is judged at Tab's own press, so a quick Shift+Tab within one frame goes back.
    const bool tab = Input::GetKeyDown(KeyCode::Tab), shift = Input::GetKeyDownWithShift(KeyCode::Tab);
    const bool up = Input::GetKeyDown(KeyCode::Up), down = Input::GetKeyDown(KeyCode::Down);
    const bool back = Input::GetKeyDown(KeyCode::Left) || (upIsForward ? down : up) || (tab && shift);
    const bool forward = Input::GetKeyDown(KeyCode::Right) || (upIsForward ? up : down) || (tab && !shift);
    return back == forward ? 0 : forward ? 1 : -1;
}

void GUI_KeyFocus::Focus(int index, bool showRing)
{
    _focused = index;
    GUI_Button* button = buttons.empty() ? nullptr : buttons[static_cast<size_t>(index)].get();
    if (!ring || !button)
        return;
    PlaceRing(*ring, *button, roundRing, wideRing);
    ring->gameObject()->SetActive(showRing);
}

void GUI_KeyFocus::PlaceRing(engine::Image& ring, GUI_Button& button, const std::shared_ptr<engine::Sprite>& round,
                             const std::shared_ptr<engine::Sprite>& wide)
{
    engine::GameObject* o = ring.gameObject();
    o->SetParent(button.gameObject());
    if (auto* rt = o->GetComponent<engine::RectTransform>())
        rt->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {36, 36});
    const auto* own = button.GetComponent<engine::RectTransform>();
    const bool isRound = !own || own->sizeDelta().x < own->sizeDelta().y * 1.5f;
    ring.set_sprite(isRound ? round : wide);
}

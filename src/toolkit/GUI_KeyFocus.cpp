#include "toolkit/GUI_KeyFocus.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <optional>
#include <utility>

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
    // Tab runs in the buttons' order, round and round; the arrows go to the nearest button
    // that way on screen, as in a grid, and where none lies that way, to the next in order
    // (Right and Down) or the one before (Left and Up).
    const int tab = !Input::GetKeyDown(KeyCode::Tab) ? 0 : Input::GetKeyDownWithShift(KeyCode::Tab) ? -1 : 1;
    engine::Vector2 arrow;
    for (const auto& [key, direction] : {std::pair{KeyCode::Left, engine::Vector2{-1, 0}},
                                         std::pair{KeyCode::Right, engine::Vector2{1, 0}},
                                         std::pair{KeyCode::Up, engine::Vector2{0, 1}},
                                         std::pair{KeyCode::Down, engine::Vector2{0, -1}}})
        if (Input::GetKeyDown(key))
            arrow = arrow + direction;
    if (tab != 0 || arrow != engine::Vector2{}) {
        int next = _focused;
        // A first key only shows where the focus is.
        if (ringShown())
            next = tab != 0 ? (_focused + tab + count) % count : Toward(arrow);
        Focus(next, true);
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space))
        if (GUI_Button* button = buttons[static_cast<size_t>(_focused)].get(); button && button->IsInteractable())
            button->OnPointerClick();
}

int GUI_KeyFocus::Toward(engine::Vector2 direction) const
{
    const engine::Canvas* canvas = nullptr;
    for (engine::GameObject* o = gameObject(); o && !canvas; o = o->parent())
        canvas = o->GetComponent<engine::Canvas>();
    if (!canvas)
        return _focused;
    std::vector<engine::Canvas::Node> nodes;
    canvas->Layout(nodes);
    const auto centre = [&](const GUI_Button* button) -> std::optional<engine::Vector2> {
        for (const auto& node : nodes)
            if (button && node.object == button->gameObject())
                return node.toCanvas.Apply(node.rect.center());
        return std::nullopt;
    };
    const std::optional<engine::Vector2> here = centre(buttons[static_cast<size_t>(_focused)].get());
    if (!here)
        return _focused;
    int best = _focused;
    float bestScore = 0;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        const GUI_Button* button = buttons[static_cast<size_t>(i)].get();
        const std::optional<engine::Vector2> at = i == _focused || !button || !button->gameObject()->activeInHierarchy()
                                                      ? std::nullopt
                                                      : centre(button);
        if (!at)
            continue;
        const engine::Vector2 d = *at - *here;
        const float along = engine::Vector2::Dot(d, direction);
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Ahead, within 60 degrees of the arrow; a button off the line counts as farther.
        if (along <= 0 || across > along * 1.75f)
            continue;
        const float score = along + 2 * across;
        if (best == _focused || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    if (best != _focused)
        return best;
    // Nothing lies that way (a single row or column): the arrow steps in the buttons' order.
    const int count = static_cast<int>(buttons.size());
    return (_focused + (direction.x + direction.y > 0 ? 1 : -1) + count) % count;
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

/*
 * Turns presses into paired calls to VirtualInput: holding_ marks a button sent down, so it is
 * sent up once, by the release or by disabling, whichever comes first.
 */
#include "engine/ui/VirtualButton.h"

#include "engine/input/VirtualInput.h"

namespace engine {

void VirtualButton::OnPointerDown(Vector2 screen)
{
    Selectable::OnPointerDown(screen);
    if (!holding_ && IsInteractable()) {
        holding_ = true;
        VirtualInput::SetButtonDown(buttonName_);
    }
}

void VirtualButton::OnPointerUp(Vector2 screen)
{
    Selectable::OnPointerUp(screen);
    if (holding_) {
        holding_ = false;
        VirtualInput::SetButtonUp(buttonName_);
    }
}

void VirtualButton::OnDisable()
{
    if (holding_) {
        holding_ = false;
        VirtualInput::SetButtonUp(buttonName_);
    }
}

} // namespace engine

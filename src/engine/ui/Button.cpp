/*
 * Raises onClick after its own check that the button is interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick()
{
    if (IsInteractable())
        onClick_.Invoke();
}

} // namespace engine

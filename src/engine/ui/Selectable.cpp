/*
 * Records a control's press and pointer state and turns it into a tint on its target graphic. The
 * pointer events change no colour themselves; that waits for the next RefreshTint.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake()
{
    if (!targetGraphic_)
        targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnPointerDown(Vector2)
{
    pressed_ = true;
    pointerInside_ = true;
}

void Selectable::OnDrag(Vector2, bool inside) { pointerInside_ = inside; }

void Selectable::OnPointerUp(Vector2)
{
    pressed_ = false;
    pointerInside_ = false;
}

void Selectable::RefreshTint()
{
    Graphic* target = targetGraphic_.get();
    if (!target || transition_ != Transition::ColorTint)
        return;
    // Being disabled outranks being pressed, so a control switched off during a press shows the
    // disabled colour.
    Color c = !IsInteractable() ? colors_.disabledColor : (isPressed() ? colors_.pressedColor : colors_.normalColor);
    c = c * colors_.colorMultiplier;
    target->set_tintColor(c);
}

} // namespace engine

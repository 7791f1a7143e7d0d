/*
 * Pointer presses and drags become a fraction of the slider's width, then a value. They and the
 * limit setters all end in set_value, which constrains the value, moves the fill and tells the
 * listeners.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

float Slider::Constrain(float v) const
{
    // Sorting the limits keeps the clamp valid when the maximum lies below the minimum.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}


void Slider::set_maxValue(float v)
{
    maxValue_ = v;
    // Applies the new limit to the present value, which may lower it and raise the event.
    set_value(value_);
}

void Slider::set_wholeNumbers(bool w)
{
    wholeNumbers_ = w;
    set_value(value_);
}

void Slider::set_value(float v)
{
    const float next = Constrain(v);
    const bool changed = next != value_;
    value_ = next;
    UpdateVisuals();
    // Raised last, so listeners find the value and the fill already updated.
    if (changed)
        onValueChanged_.Invoke(value_);
}

float Slider::normalizedValue() const
{
    return maxValue_ != minValue_ ? Mathf::InverseLerp(minValue_, maxValue_, value_) : 0;
}

void Slider::set_normalizedValue(float n) { set_value(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(n))); }

void Slider::set_fillRect(RectTransform* r)
{
    fillRect_ = r;
    UpdateVisuals();
}


void Slider::UpdateVisuals()
{
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        fill->set_anchorMin({0, fill->anchorMin().y});
        fill->set_anchorMax({n, fill->anchorMax().y});
    }
}

void Slider::SetFromPointer(Vector2 screen)
{
    Rect rect;
    Vector2 local;
    // With rect.x = -50 and width 200, a press at local x 0 gives 0.25; a zero width would divide
    // by zero.
    if (IsInteractable() && Canvas::ScreenToLocal(gameObject(), screen, rect, local) && rect.width > 0)
        set_normalizedValue((local.x - rect.x) / rect.width);
}

void Slider::OnPointerDown(Vector2 screen)
{
    Selectable::OnPointerDown(screen);
    SetFromPointer(screen);
}

void Slider::OnDrag(Vector2 screen, bool inside)
{
    Selectable::OnDrag(screen, inside);
    SetFromPointer(screen);
}

} // namespace engine

// A horizontal slider: a value between a minimum and a maximum, shown by a fill rectangle
// and a handle, set by pressing and dragging along the slider's rectangle.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
public:
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void set_maxValue(float v);
    void set_wholeNumbers(bool w);
    // Kept within the range (and whole when asked); a change raises onValueChanged.
    float value() const { return value_; }
    void set_value(float v);
    // The value as 0..1 of the range.
    float normalizedValue() const;
    void set_normalizedValue(float n);
    Event<float>& onValueChanged() { return onValueChanged_; }

    // The fill's right edge and the handle's anchors follow the value.
    RectTransform* fillRect() const { return fillRect_.get(); }
    void set_fillRect(RectTransform* r);

    void OnPointerDown(Vector2 screen) override;
    void OnDrag(Vector2 screen, bool inside) override;

private:
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);
    float Constrain(float v) const;

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Event<float> onValueChanged_;
    Ref<RectTransform> fillRect_;
};

} // namespace engine

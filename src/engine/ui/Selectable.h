// The base of UI controls: whether it takes input, the graphic it tints, and the pointer
// events the event system gives it. Subclasses that override Awake call Selectable::Awake.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

class Selectable : public Behaviour {
public:
    enum class Transition { None, ColorTint };

    bool interactable() const { return interactable_; }
    void set_interactable(bool i) { interactable_ = i; }
    // The graphic tinted by the control's state; when unset at waking, the graphic on the same object.
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void set_targetGraphic(Graphic* g) { targetGraphic_ = g; }
    Transition transition() const { return transition_; }
    ColorBlock colors() const { return colors_; }

    // Pressed and the pointer still over the control.
    bool isPressed() const { return pressed_ && pointerInside_; }
    // Takes input now: interactable, active and enabled.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

    void Awake() override;

    // The event system's side; positions are screen pixels from the bottom-left corner.
    virtual void OnPointerDown(Vector2 screen);
    virtual void OnDrag(Vector2 screen, bool inside);
    virtual void OnPointerUp(Vector2 screen);
    // Press and release both over the control.
    virtual void OnPointerClick() {}
    // Applies the state's colour to the target graphic (the drawing code calls it each frame).
    void RefreshTint();

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    bool pressed_ = false;
    bool pointerInside_ = false;
};

} // namespace engine

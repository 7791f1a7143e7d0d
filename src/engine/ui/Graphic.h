// UI graphics: anything on the canvas that has a colour and a material (images, texts).
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>

namespace engine {

class Canvas;
class Material;
class RectTransform;
class UIDraw;

class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    // None draws with the default UI material. A material with the shader "Gray" draws the
    // picture in gray tones; its "_Color" tints as well.
    std::shared_ptr<Material> material() const { return material_; }
    void set_material(std::shared_ptr<Material> m) { material_ = std::move(m); }
    // Whether presses stop at this graphic (and reach the control it belongs to).
    bool raycastTarget() const { return raycastTarget_; }
    void set_raycastTarget(bool r) { raycastTarget_ = r; }
    // A colour the controls lay over `color` (a button's press tint); white leaves it.
    Color tintColor() const { return tint_; }
    void set_tintColor(Color c) { tint_ = c; }

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object, or none.
    Canvas* canvas() const;
    // Makes the rectangle the size of the content (a sprite, a text); nothing for plain graphics.
    virtual void SetNativeSize() {}

    // The drawing code's side: draws into `rect` (local canvas units).
    virtual void Draw(UIDraw& draw, const Rect& rect) const;

protected:
    Color DrawColor() const;

private:
    Color color_ = Color::white();
    std::shared_ptr<Material> material_;
    bool raycastTarget_ = true;
    Color tint_ = Color::white();
};

} // namespace engine

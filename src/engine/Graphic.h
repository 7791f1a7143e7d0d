// UI graphics: anything on the canvas that has a colour and a material (images, texts).
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

#include <memory>

namespace engine {

class Material;

class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    // None draws with the default UI material.
    std::shared_ptr<Material> material() const { return material_; }
    void set_material(std::shared_ptr<Material> m) { material_ = std::move(m); }

private:
    Color color_ = Color::white();
    std::shared_ptr<Material> material_;
};

} // namespace engine

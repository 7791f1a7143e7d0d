// Renderers: components that draw their object in the world with a material.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

#include <memory>

namespace engine {

class Material;
class Sprite;

class Renderer : public Component {
public:
    // The material this renderer draws with; shared unless the renderer was given its own.
    std::shared_ptr<Material> sharedMaterial() const { return material_; }
    void set_sharedMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
    // The renderer's own material: copied from the shared one on first use, as changing
    // one renderer's colour must not change every other renderer's.
    Material* material();
    void set_material(std::shared_ptr<Material> m) { material_ = std::move(m), ownsMaterial_ = true; }

    bool enabled() const { return enabled_; }
    void set_enabled(bool e) { enabled_ = e; }
    bool isVisible() const;

    // Draw order among renderers at the same depth.
    int sortingOrder() const { return sortingOrder_; }
    void set_sortingOrder(int order) { sortingOrder_ = order; }

    Renderer() = default;
    Renderer(const Renderer& other);

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    bool enabled_ = true;
    int sortingOrder_ = 0;
};

// A picture in the world, tinted by a colour.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite() const { return sprite_; }
    void set_sprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
};

} // namespace engine

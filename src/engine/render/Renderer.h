// Renderers: components that draw their object in the world with a material.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {

class DrawList;
class Material;
class Sprite;
struct DrawState;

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

    // The drawing code's side: every renderer of the running scene that is enabled, and the
    // geometry a renderer adds to a camera's list.
    static const std::vector<Renderer*>& registered();
    virtual void CollectGeometry(DrawList& /*list*/) const {}
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The material's colour, texture and look as a draw state (texture may be none).
    DrawState MaterialState() const;
    Color MaterialColor() const;

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    bool enabled_ = true;
    int sortingOrder_ = 0;
    // Where this renderer stands in registered_, or -1 when it is not there.
    int registeredAt_ = -1;

    // In the order renderers were enabled, which breaks draw-order ties. Disabling leaves a
    // hole that the next read closes, so switching many renderers is not quadratic.
    static inline std::vector<Renderer*> registered_;
    static inline bool hasHoles_ = false;
};

// A picture in the world, tinted by a colour: the sprite's rectangle in the object's local
// x-y plane, seen from its −z side (both sides are drawn), placed by the sprite's pivot.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite() const { return sprite_; }
    void set_sprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }

    void CollectGeometry(DrawList& list) const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
};

} // namespace engine

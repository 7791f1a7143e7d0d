// A picture for sprite renderers and UI images: a region of a texture, its pivot and its
// size in world units (pixels per unit).
#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

class Sprite {
public:
    // `rect` in texture pixels from the bottom-left corner; `pivot` in 0..1 of the rect
    // (0.5, 0.5 is the centre). A null texture gives none.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
    // The whole texture, pivot in the centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units.
    Vector2 size() const { return rect_.size() / pixelsPerUnit_; }

    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit);

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
};

} // namespace engine

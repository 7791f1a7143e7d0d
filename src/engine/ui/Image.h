// A UI picture: a sprite stretched over the rectangle (or fitted, keeping its shape).
#pragma once

#include "engine/ui/MaskableGraphic.h"

#include <memory>

namespace engine {

class Sprite;

class Image : public MaskableGraphic {
public:
    std::shared_ptr<Sprite> sprite() const { return sprite_; }
    void set_sprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    void set_preserveAspect(bool p) { preserveAspect_ = p; }
    // The sprite's pixel size (at 100 pixels per unit) becomes the rectangle's size.
    void SetNativeSize() override;

    void Draw(UIDraw& draw, const Rect& rect) const override;

private:
    std::shared_ptr<Sprite> sprite_;
    bool preserveAspect_ = false;
};

} // namespace engine

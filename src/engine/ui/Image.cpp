/*
 * Draws a sprite's part of its texture over the rectangle, or a plain coloured quad while there is
 * no sprite or texture.
 */
#include "engine/ui/Image.h"

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDraw.h"

namespace engine {

void Image::SetNativeSize()
{
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_)
        return;
    // A sprite 200 pixels wide at 50 pixels per unit gives k = 2 and a width of 400.
    const float k = 100.0f / sprite_->pixelsPerUnit();
    rt->SetSize(sprite_->rect().size() * k);
}

void Image::Draw(UIDraw& draw, const Rect& rect) const
{
    DrawState state;
    if (material() && material()->shader() == "Gray")
        state.gray = true;
    if (!sprite_ || !sprite_->texture()) {
        draw.Quad(rect, {0, 0, 1, 1}, DrawColor(), state);
        return;
    }
    const Texture& texture = *sprite_->texture();
    state.texture = &texture;
    const Rect sr = sprite_->rect();
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    // Quad counts v from the texture's top, so the sprite's upper edge is flipped: y 0 and height
    // 64 in a texture 256 high start at v = 0.75.
    const Rect uv(sr.x / tw, 1 - (sr.y + sr.height) / th, sr.width / tw, sr.height / th);
    Rect area = rect;
    if (preserveAspect_ && sr.width > 0 && sr.height > 0 && rect.width > 0 && rect.height > 0) {
        const float aspect = sr.width / sr.height;
        // A square sprite in a 200 x 100 rectangle (2 > 1) gets width 100 and moves right by 50.
        if (rect.width / rect.height > aspect) {
            const float w = rect.height * aspect;
            area = {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
        } else {
            const float h = rect.width / aspect;
            area = {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
        }
    }
    draw.Quad(area, uv, DrawColor(), state);
}

} // namespace engine

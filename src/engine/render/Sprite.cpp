/*
 * Builds sprites over a region of a texture; both factories answer a null texture with a null
 * sprite.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

namespace engine {

// A pixelsPerUnit of zero or less becomes 100, so size() has no zero to divide by.
Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100)
{
    if (texture_)
        name_ = texture_->name();
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
{
    if (!texture)
        return nullptr;
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit)
{
    if (!texture)
        return nullptr;
    // The size has to be read before the move below, which leaves `texture` empty.
    const Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit);
}

} // namespace engine

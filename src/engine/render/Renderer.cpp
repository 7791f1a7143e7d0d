/*
 * Keeps the list of enabled renderers and turns a sprite into a quad for the draw list. Enabling
 * appends a renderer and disabling leaves a null in its slot, which the next request for the list
 * squeezes out. Materials are shared between renderers until one asks for write access and gets
 * its own copy. A sprite's quad combines its transform, its rectangle in the texture and the
 * material's colour and blend.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

// A material the source owns is cloned, so changing it through one renderer leaves the other
// alone.
Renderer::Renderer(const Renderer& other)
    : Component(other), material_(other.material_), ownsMaterial_(false), enabled_(other.enabled_),
      sortingOrder_(other.sortingOrder_)
{
    // A copied renderer shares the template's material until it asks for its own.
    if (other.ownsMaterial_ && other.material_)
        material_ = std::make_shared<Material>(*other.material_), ownsMaterial_ = true;
}

Material* Renderer::material()
{
    if (!material_)
        return nullptr;
    // Copies on first access only; later calls return the same object, so earlier changes persist.
    if (!ownsMaterial_) {
        material_ = std::make_shared<Material>(*material_);
        ownsMaterial_ = true;
    }
    return material_.get();
}

bool Renderer::isVisible() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

void Renderer::OnEnable()
{
    if (registeredAt_ >= 0)
        return;
    registeredAt_ = static_cast<int>(registered_.size());
    registered_.push_back(this);
}

void Renderer::OnDisable()
{
    if (registeredAt_ < 0)
        return;
    // Erasing here would shift later entries and make their stored indices wrong, so the slot is
    // only emptied.
    registered_[static_cast<size_t>(registeredAt_)] = nullptr;
    registeredAt_ = -1;
    hasHoles_ = true;
}

const std::vector<Renderer*>& Renderer::registered()
{
    if (hasHoles_) {
        std::erase(registered_, nullptr);
        // Entries after a hole have moved down, so each index is renewed for OnDisable to find its
        // slot.
        for (size_t i = 0; i < registered_.size(); ++i)
            registered_[i]->registeredAt_ = static_cast<int>(i);
        hasHoles_ = false;
    }
    return registered_;
}

Color Renderer::MaterialColor() const { return material_ ? material_->color() : Color::white(); }

DrawState Renderer::MaterialState() const
{
    DrawState state;
    if (!material_)
        return state;
    state.texture = material_->mainTexture().get();
    const std::string& shader = material_->shader();
    if (shader == "Gray")
        state.gray = true;
    else if (shader == "Additive")
        state.blend = BlendMode::Additive;
    return state;
}

void SpriteRenderer::CollectGeometry(DrawList& list) const
{
    if (!sprite_ || !sprite_->texture())
        return;
    const Transform* t = transform();
    const Matrix4x4 toView = list.view().worldToView * t->localToWorldMatrix();
    const Texture& texture = *sprite_->texture();
    const Rect r = sprite_->rect();
    const Vector2 size = sprite_->size();
    const Vector2 pivot = sprite_->pivot();
    // The pivot is a fraction of the size and lands on the local origin: pivot 0.5 with width 2
    // gives x from -1 to 1.
    const float x0 = -pivot.x * size.x, x1 = x0 + size.x, y0 = -pivot.y * size.y, y1 = y0 + size.y;
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    const float u0 = r.x / tw, u1 = (r.x + r.width) / tw;
    // The rectangle counts y from the bottom, v from the top: in a texture 100 high, y 20 and
    // height 30 give vBottom 0.8 and vTop 0.5.
    const float vBottom = 1 - r.y / th, vTop = 1 - (r.y + r.height) / th;

    DrawState state = MaterialState();
    // The sprite's own texture replaces the material's; blend and gray still come from the
    // material.
    state.texture = &texture;
    const Color c = color_ * MaterialColor();
    list.BeginItem(sortingOrder(), list.SortDepth(t->position()), state);
    const ViewVertex bl{toView.MultiplyPoint3x4({x0, y0, 0}), u0, vBottom, c};
    const ViewVertex tl{toView.MultiplyPoint3x4({x0, y1, 0}), u0, vTop, c};
    const ViewVertex tr{toView.MultiplyPoint3x4({x1, y1, 0}), u1, vTop, c};
    const ViewVertex br{toView.MultiplyPoint3x4({x1, y0, 0}), u1, vBottom, c};
    list.AddQuad(bl, tl, tr, br);
}

} // namespace engine

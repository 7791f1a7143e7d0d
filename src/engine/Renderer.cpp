/*
 * Decides when renderers share a material and when one gets a private copy, with ownsMaterial_
 * recording which case holds.
 */
#include "engine/Renderer.h"

#include "engine/GameObject.h"
#include "engine/Material.h"

namespace engine {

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
    // The clone is made once: later calls find ownsMaterial_ set and return the same object, so
    // colours changed earlier stay.
    if (!ownsMaterial_) {
        material_ = std::make_shared<Material>(*material_);
        ownsMaterial_ = true;
    }
    return material_.get();
}

bool Renderer::isVisible() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

} // namespace engine

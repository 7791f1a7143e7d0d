/*
 * Keeps the list of colliders that ray casts walk, joined on enable and left on disable.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

// set_enabled does not touch registered_, so the flag has to be tested here.
bool Collider::isHittable() const { return enabled_ && !destroyed() && gameObject() && gameObject()->activeInHierarchy(); }

void Collider::OnEnable()
{
    if (std::find(registered_.begin(), registered_.end(), this) == registered_.end())
        registered_.push_back(this);
}

void Collider::OnDisable() { std::erase(registered_, this); }

} // namespace engine

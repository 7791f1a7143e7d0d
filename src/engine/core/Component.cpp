/*
 * Ties a component's activity to its owner's and passes coroutine calls on to World. A component
 * without an owner counts as inactive and has no transform.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

bool Component::isActiveAndEnabled() const { return gameObject_ && gameObject_->activeInHierarchy(); }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && Component::isActiveAndEnabled(); }

void Behaviour::set_enabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    GameObject* owner = gameObject();
    // While the owner is missing or inactive, or the world is building, only the flag changes and
    // no event is sent from here.
    if (!owner || !owner->activeInHierarchy() || World::Get().building() || destroyed())
        return;
    if (enabled)
        World::Get().WakeAndEnable(this);
    else if (enableCalled_) {
        // Cleared before the call, so code run by OnDisable already sees that none is owed.
        enableCalled_ = false;
        OnDisable();
    }
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine sequence)
{
    return World::Get().StartCoroutine(this, std::move(sequence));
}

void Behaviour::StopCoroutine(CoroutineHandle handle) { World::Get().StopCoroutine(handle); }

void Behaviour::StopAllCoroutines() { World::Get().StopCoroutinesOf(this); }

} // namespace engine

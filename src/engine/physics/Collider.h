// Shapes that rays hit. Presses on them are reported to their object's components
// (OnMouseUpAsButton).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Collider : public Component {
public:
    bool enabled() const { return enabled_; }
    void set_enabled(bool e) { enabled_ = e; }
    // Enabled on an active object.
    bool isHittable() const;

    // Where `ray` first meets the shape within `maxDistance`: the distance along the ray.
    virtual bool Raycast(const Ray& ray, float maxDistance, float& distance) const = 0;

    static const std::vector<Collider*>& registered() { return registered_; }
    void OnEnable() override;
    void OnDisable() override;

private:
    bool enabled_ = true;
    static inline std::vector<Collider*> registered_;
};

} // namespace engine

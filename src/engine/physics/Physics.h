// Ray casts against the colliders of the running scene.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr; // valid until the end of the frame
    Vector3 point;
    float distance = 0;
    Transform* transform() const;
};

class Physics {
public:
    // The nearest hit along the ray within `maxDistance`; false when nothing is hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity);
};

} // namespace engine

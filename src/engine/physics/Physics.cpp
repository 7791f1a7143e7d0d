/*
 * Finds the nearest collider on a ray by asking each registered one in turn.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace engine {

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance)
{
    bool found = false;
    float best = maxDistance;
    for (Collider* c : Collider::registered()) {
        if (!c->isHittable())
            continue;
        float d = 0;
        // Passing best as the limit shortens the search after each hit. Testing found lets a first
        // hit at exactly maxDistance count; on a tie the collider registered earlier stays.
        if (c->Raycast(ray, best, d) && (!found || d < best)) {
            found = true;
            best = d;
            hit.collider = c;
            hit.distance = d;
            hit.point = ray.GetPoint(d);
        }
    }
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance)
{
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance);
}

} // namespace engine

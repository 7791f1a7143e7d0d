/*
 * Tests a ray against a box by cutting the ray, in the box's own frame, to the stretch between
 * each pair of opposite faces; it hits if the three stretches overlap within maxDistance.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, float& distance) const
{
    const Transform* t = transform();
    if (!t)
        return false;
    // In the box's own frame the box is axis-aligned; the ray's parameter stays world distance.
    const Matrix4x4 toLocal = t->worldToLocalMatrix();
    const Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
    const Vector3 d = toLocal.MultiplyVector(ray.direction);
    const Vector3 lo = center_ - size_ * 0.5f, hi = center_ + size_ * 0.5f;
    // Starting at 0 rejects boxes behind the origin and gives distance 0 when the ray starts
    // inside.
    float tNear = 0, tFar = maxDistance;
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces would divide by about zero; it can hit only if its origin
        // lies between them.
        if (std::fabs(ds[axis]) < 1e-12f) {
            if (os[axis] < los[axis] || os[axis] > his[axis])
                return false;
            continue;
        }
        float t0 = (los[axis] - os[axis]) / ds[axis], t1 = (his[axis] - os[axis]) / ds[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        if (tNear > tFar)
            return false;
    }
    distance = tNear;
    return true;
}

} // namespace engine

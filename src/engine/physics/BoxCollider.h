// A box in the object's own frame (turned and scaled with it).
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    Vector3 size() const { return size_; }
    void set_size(Vector3 s) { size_ = s; }

    bool Raycast(const Ray& ray, float maxDistance, float& distance) const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

} // namespace engine

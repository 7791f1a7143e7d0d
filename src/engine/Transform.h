// Where an object is: local position, rotation (Euler angles in degrees) and scale under its parent.
#pragma once

#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {

class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void set_localPosition(Vector3 p) { localPosition_ = p; }
    Vector3 localEulerAngles() const { return localEulerAngles_; }
    void set_localEulerAngles(Vector3 e) { localEulerAngles_ = e; }
    Vector3 localScale() const { return localScale_; }
    void set_localScale(Vector3 s) { localScale_ = s; }

    Transform* parent() const;

private:
    Vector3 localPosition_;
    Vector3 localEulerAngles_;
    Vector3 localScale_ = Vector3::one();
};

} // namespace engine

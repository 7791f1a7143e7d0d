// Where an object is: local position, rotation (Euler angles in degrees, about z, then x,
// then y) and scale under its parent, and the world placement that follows from them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Vector.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void set_localPosition(Vector3 p) { localPosition_ = p, localDirty_ = true, WorldMoved(); }
    Vector3 localEulerAngles() const { return localEulerAngles_; }
    void set_localEulerAngles(Vector3 e) { localEulerAngles_ = e, localDirty_ = true, WorldMoved(); }
    Vector3 localScale() const { return localScale_; }
    void set_localScale(Vector3 s) { localScale_ = s, localDirty_ = true, WorldMoved(); }
    Quaternion localRotation() const { return Quaternion::Euler(localEulerAngles_); }
    void set_localRotation(Quaternion q) { set_localEulerAngles(q.eulerAngles()); }

    Transform* parent() const;

    // World placement.
    Vector3 position() const;
    void set_position(Vector3 p);
    Quaternion rotation() const;
    void set_rotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(Vector3 e) { set_rotation(Quaternion::Euler(e)); }
    // The scale along the object's own axes in the world (exact without skew).
    Vector3 lossyScale() const;

    // The object's axes in the world.
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    // Kept until this transform or one above it changes.
    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    // A direction (rotation only) and a vector (rotation and scale).
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

    // Turns by Euler angles about the object's own axes (Self) or the world's (World).
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    // Turns about the line through `point` along `axis` by `degrees`: position and orientation.
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void Translate(Vector3 offset, Space relativeTo = Space::Self);
    // Turns the object so that its forward points at `target`.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());

    // The local matrix, recomputed only after a change.
    const Matrix4x4& localMatrix() const;

    // Told by its object when the object moves under another parent.
    void ParentChanged() { WorldMoved(); }

private:
    // The world matrices of this transform and of all below it are out of date. A transform
    // out of date has all below it out of date too, so the walk stops there.
    void WorldMoved();

    Vector3 localPosition_;
    Vector3 localEulerAngles_;
    Vector3 localScale_ = Vector3::one();
    mutable Matrix4x4 localMatrix_;
    mutable bool localDirty_ = true;
    // A copy is placed anew wherever it goes.
    struct WorldCache {
        Matrix4x4 matrix;
        bool dirty = true;
        WorldCache() = default;
        WorldCache(const WorldCache&) {}
        WorldCache& operator=(const WorldCache&)
        {
            dirty = true;
            return *this;
        }
    };
    mutable WorldCache world_;
};

} // namespace engine

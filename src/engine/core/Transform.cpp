/*
 * Derives world placement from the local values and turns world-space requests back into local
 * ones. Setters mark the cached matrices out of date down the tree, and the next read rebuilds
 * them from the parent's matrix. Rotation is stored as Euler angles, so every quaternion set here
 * is converted to angles and back.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const
{
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

const Matrix4x4& Transform::localMatrix() const
{
    if (localDirty_) {
        localMatrix_ = Matrix4x4::TRS(localPosition_, localRotation(), localScale_);
        localDirty_ = false;
    }
    return localMatrix_;
}

void Transform::WorldMoved()
{
    if (world_.dirty)
        return;
    world_.dirty = true;
    if (const GameObject* object = gameObject())
        for (int i = 0; i < object->childCount(); ++i)
            object->GetChild(i)->transform()->WorldMoved();
}

const Matrix4x4& Transform::localToWorldMatrix() const
{
    if (world_.dirty) {
        const Transform* p = parent();
        // Asking the parent first brings the transforms above up to date too. This keeps the rule
        // WorldMoved relies on: nothing clean sits below something out of date.
        world_.matrix = p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
        world_.dirty = false;
    }
    return world_.matrix;
}

Vector3 Transform::position() const
{
    const Transform* p = parent();
    return p ? p->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::set_position(Vector3 world)
{
    const Transform* p = parent();
    set_localPosition(p ? p->worldToLocalMatrix().MultiplyPoint3x4(world) : world);
}

Quaternion Transform::rotation() const
{
    // Multiplied up the chain from the local rotations instead of read from the matrix, so scale
    // has no part in it.
    Quaternion q = localRotation();
    for (const Transform* p = parent(); p; p = p->parent())
        q = p->localRotation() * q;
    return q;
}

void Transform::set_rotation(Quaternion q)
{
    const Transform* p = parent();
    // Solves parent * local = q for the local rotation, hence the inverse on the left.
    set_localRotation(p ? Quaternion::Inverse(p->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const
{
    Vector3 s = localScale_;
    for (const Transform* p = parent(); p; p = p->parent())
        s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::Rotate(Vector3 eulers, Space relativeTo)
{
    const Quaternion turn = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        set_localRotation(localRotation() * turn);
    else
        set_rotation(turn * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees)
{
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the point: with point (1,0,0), position (3,0,0) and 180 degrees about
    // up, the offset (2,0,0) becomes (-2,0,0) and the position (-1,0,0).
    set_position(point + turn * (position() - point));
    set_rotation(turn * rotation());
}

void Transform::Translate(Vector3 offset, Space relativeTo)
{
    set_position(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::LookAt(Vector3 target, Vector3 worldUp)
{
    const Vector3 dir = target - position();
    // A target within about 1e-6 units gives no usable direction; the rotation is then left as it
    // was.
    if (dir.sqrMagnitude() > 1e-12f)
        set_rotation(Quaternion::LookRotation(dir, worldUp));
}

} // namespace engine

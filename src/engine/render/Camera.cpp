/*
 * Converts points between world, view and screen, and keeps the list of enabled cameras. View
 * gathers the matrix, the screen centre and the pixel scale from the current transform and Screen;
 * the conversions take a fresh one on each call, so they follow a moved camera or resized screen
 * at once. main and allCameras choose from registered_, which OnEnable and OnDisable maintain.
 */
#include "engine/render/Camera.h"

#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return Screen::layoutArea().width / Screen::layoutArea().height; }

Matrix4x4 Camera::worldToCameraMatrix() const
{
    const Transform* t = transform();
    if (!t)
        return {};
    // The object's scale is left out, so view depths stay in world units. ScreenToWorldPoint uses
    // the same matrix uninverted and must stay in step with this one.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

CameraView Camera::View() const
{
    CameraView v;
    v.worldToView = worldToCameraMatrix();
    v.width = static_cast<float>(pixelWidth());
    v.height = static_cast<float>(pixelHeight());
    // The view is framed for the layout area and reaches on beyond it to the frame's edges.
    const Rect area = Screen::layoutArea();
    v.centreX = area.center().x, v.centreY = area.center().y;
    v.orthographic = orthographic_;
    v.nearClip = near_;
    v.farClip = far_;
    v.position = transform() ? transform()->position() : Vector3{};
    // With an area 600 pixels high, orthographic size 5 gives 300 / 5 = 60 pixels per unit; a 60
    // degree field gives 300 / tan 30, about 520 at depth 1. The limits keep the divisor above
    // zero.
    if (orthographic_)
        v.pixelsPerUnit = area.height * 0.5f / std::max(orthographicSize_, 1e-6f);
    else
        v.pixelsPerUnit = area.height * 0.5f / std::tan(std::clamp(fieldOfView_, 0.01f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    return v;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    const CameraView v = View();
    const Vector3 p = v.ToView(world);
    // A point at depth 0 has no projection and lands on the centre. Behind the camera k is
    // negative and mirrors the point, so callers need to look at the sign of the returned z.
    const float k = v.orthographic ? v.pixelsPerUnit : (p.z != 0 ? v.pixelsPerUnit / p.z : 0);
    return {v.centreX + p.x * k, v.centreY + p.y * k, p.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    const CameraView v = View();
    const float k = v.orthographic ? v.pixelsPerUnit : v.pixelsPerUnit / screen.z;
    const Vector3 view{(screen.x - v.centreX) / k, (screen.y - v.centreY) / k, screen.z};
    return transform() ? Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one())
                             .MultiplyPoint3x4(view)
                       : view;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    const Vector3 s = WorldToScreenPoint(world);
    const Rect area = Screen::layoutArea();
    // Points in the frame but outside the layout area fall below 0 or above 1.
    return {(s.x - area.x) / area.width, (s.y - area.y) / area.height, s.z};
}


Ray Camera::ScreenPointToRay(Vector3 screen) const
{
    const CameraView v = View();
    const Transform* t = transform();
    const Vector3 position = t ? t->position() : Vector3{};
    const Quaternion rotation = t ? t->rotation() : Quaternion{};
    const float sx = (screen.x - v.centreX) / v.pixelsPerUnit;
    const float sy = (screen.y - v.centreY) / v.pixelsPerUnit;
    if (v.orthographic)
        return Ray(position + rotation * Vector3{sx, sy, near_}, rotation * Vector3::forward());
    // The view-space z of 1 makes dir times near_ end on the near plane, however slanted the ray
    // is.
    const Vector3 dir = rotation * Vector3{sx, sy, 1};
    return Ray(position + dir * near_, dir);
}

Camera* Camera::main()
{
    Camera* best = nullptr;
    // The strict comparison keeps the earliest in registered_ among equal depths; a camera
    // disabled and enabled again goes to the end of that list.
    for (Camera* c : registered_)
        if (c->isActiveAndEnabled() && (!best || c->depth_ < best->depth_))
            best = c;
    return best;
}

std::vector<Camera*> Camera::allCameras()
{
    std::vector<Camera*> out;
    for (Camera* c : registered_)
        if (c->isActiveAndEnabled())
            out.push_back(c);
    // A stable sort keeps registration order among equal depths, so the first entry is the camera
    // main returns.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
    return out;
}

void Camera::OnEnable()
{
    if (std::find(registered_.begin(), registered_.end(), this) == registered_.end())
        registered_.push_back(this);
}

void Camera::OnDisable() { std::erase(registered_, this); }

} // namespace engine

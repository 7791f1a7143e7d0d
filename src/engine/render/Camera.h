// Cameras: look along their local +z with local +y up, in perspective (vertical field of
// view) or orthographically (half the view's height in world units). Screen points are
// pixels from the bottom-left corner; their z is the depth in front of the camera.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// What a camera sees at one moment, ready for projecting many points.
struct CameraView {
    Matrix4x4 worldToView;
    float width = 1, height = 1;  // frame pixels
    float centreX = 0.5f, centreY = 0.5f; // where the line of sight meets the frame, from the bottom-left
    float pixelsPerUnit = 1;      // at depth 1 (perspective) or anywhere (orthographic)
    float nearClip = 0.3f, farClip = 1000;
    bool orthographic = false;
    Vector3 position;             // the camera's, in the world

    Vector3 ToView(Vector3 world) const { return worldToView.MultiplyPoint3x4(world); }
    // A view-space point to frame pixels with the origin top-left (as drawing wants).
    Vector2 ViewToFrame(Vector3 v) const
    {
        const float k = orthographic ? pixelsPerUnit : pixelsPerUnit / v.z;
        return {centreX + v.x * k, height - centreY - v.y * k};
    }
    // Frame pixels per world unit at view depth z.
    float ScaleAt(float z) const { return orthographic ? pixelsPerUnit : pixelsPerUnit / z; }
};

class Camera : public Behaviour {
public:
    bool orthographic() const { return orthographic_; }
    void set_orthographic(bool o) { orthographic_ = o; }
    // Vertical, in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void set_fieldOfView(float degrees) { fieldOfView_ = degrees; }
    // Half the view's height in world units.
    float orthographicSize() const { return orthographicSize_; }
    void set_orthographicSize(float size) { orthographicSize_ = size; }
    void set_nearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void set_farClipPlane(float d) { far_ = d; }
    Color backgroundColor() const { return backgroundColor_; }
    void set_backgroundColor(Color c) { backgroundColor_ = c; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void set_clearFlags(CameraClearFlags f) { clearFlags_ = f; }
    // Cameras draw in order of depth, lowest first.
    float depth() const { return depth_; }

    // The screen's pixels; the shape of its layout area, which the view is framed for.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;
    CameraView View() const;

    // World point to pixels from the bottom-left corner; z is the depth in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The inverse: z is the depth in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points run 0..1 across the screen's layout area (Screen::layoutArea).
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // The ray from the near plane through a screen point (its z is ignored).
    Ray ScreenPointToRay(Vector3 screen) const;

    // The active camera of lowest depth (the first made among equals), or none.
    static Camera* main();
    // Every active camera, by depth.
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool orthographic_ = false;
    float fieldOfView_ = 60;
    float orthographicSize_ = 5;
    float near_ = 0.3f;
    float far_ = 1000;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    float depth_ = 0;

    static inline std::vector<Camera*> registered_;
};

} // namespace engine

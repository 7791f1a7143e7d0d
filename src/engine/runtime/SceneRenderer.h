// Draws a frame of the running scene: each camera by depth (cleared as it asks, its
// renderers and particles back to front, then its post-processing passes), the canvases,
// then the immediate-mode GUI.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"

namespace engine {

class FramePainter;

class SceneRenderer {
public:
    // Runs the scene's OnGUI handlers too (they ask for labels while the frame is drawn).
    void Render(FramePainter& painter);

    // The colour the last frame's first clearing camera cleared to (black without one): what
    // a window shows around the frame.
    Color background() const { return background_; }

    // What the last frame drew, for tests and benchmarks.
    size_t lastTriangleCount() const { return lastTriangles_; }

private:
    void RenderCamera(class Camera& camera, FramePainter& painter);
    void DrawLabels(FramePainter& painter);

    DrawList list_;
    size_t lastTriangles_ = 0;
    Color background_ = Color::black();
    bool backgroundSet_ = false;
};

} // namespace engine

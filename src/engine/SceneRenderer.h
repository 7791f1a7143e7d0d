// Draws a frame of the running scene: each camera by depth (cleared as it asks, its
// renderers and particles back to front, then its post-processing passes), the canvases,
// then the immediate-mode GUI.
#pragma once

#include "engine/DrawList.h"

namespace engine {

class FrameBuffer;

class SceneRenderer {
public:
    // Runs the scene's OnGUI handlers too (they ask for labels while the frame is drawn).
    void Render(FrameBuffer& frame);

    // What the last frame drew, for tests and benchmarks.
    size_t lastTriangleCount() const { return lastTriangles_; }

private:
    void RenderCamera(class Camera& camera, FrameBuffer& frame);
    void DrawLabels(FrameBuffer& frame);

    DrawList list_;
    size_t lastTriangles_ = 0;
};

} // namespace engine

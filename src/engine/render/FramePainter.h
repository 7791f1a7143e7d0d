// What a frame is drawn with: the engine's rasterizer into a picture in memory, or the
// platform's GPU. The scene renderer hands it, in drawing order, each camera's draw list,
// the cameras' full-frame passes and the UI's triangles.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/Rasterizer.h"

#include <cstdint>
#include <optional>

namespace engine {

class DrawList;
class FrameBuffer;
struct ImagePass;

class FramePainter {
public:
    virtual ~FramePainter() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void Clear(Color c) = 0;
    // A camera's list, back to front, over the frame cleared to `background` when one is given.
    virtual void DrawItems(DrawList& list, std::optional<Color> background) = 0;
    virtual void Pass(const ImagePass& pass) = 0;

    // Triangles in frame pixels, inside the clip (frame pixels, top-left origin; the whole
    // frame unless set).
    virtual void set_clip(int x0, int y0, int x1, int y1) = 0;
    virtual void ResetClip() = 0;
    virtual void DrawTriangles(const RenderVertex* vertices, const std::uint32_t* indices, int indexCount,
                               const DrawState& state) = 0;
    // Corners in order around: triangles (a, b, c) and (a, c, d).
    void DrawQuad(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, const RenderVertex& d,
                  const DrawState& state);
};

// The engine's rasterizer: the reference picture, drawn on the CPU. A full frame's draw list
// is drawn in two bands of rows at once.
class SoftwarePainter final : public FramePainter {
public:
    explicit SoftwarePainter(FrameBuffer& frame);
    int width() const override;
    int height() const override;
    void Clear(Color c) override;
    void DrawItems(DrawList& list, std::optional<Color> background) override;
    void Pass(const ImagePass& pass) override;
    void set_clip(int x0, int y0, int x1, int y1) override { raster_.set_clip(x0, y0, x1, y1); }
    void ResetClip() override { raster_.ResetClip(); }
    void DrawTriangles(const RenderVertex* vertices, const std::uint32_t* indices, int indexCount,
                       const DrawState& state) override
    {
        raster_.DrawTriangles(vertices, indices, indexCount, state);
    }

private:
    // The row that halves the pixels the list fills, as far as its triangles' areas tell.
    static int BalancedSplit(const DrawList& list, int rows);

    FrameBuffer& frame_;
    Rasterizer raster_;
};

} // namespace engine

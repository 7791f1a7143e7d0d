// Frames drawn on the GPU through SDL's accelerated renderer: each draw list's triangles go, in
// order, through the batcher (SdlBatcher) with their textures placed by the atlas
// (SdlTextureAtlas); the vignette is a mask texture blended over the frame, a tint a
// multiplying fill, gray a gray copy of the texture. A frame is drawn straight into its area
// of the window, scaled there by the renderer, unless the area is much larger than the frame
// (past the resolution cap): then into a frame texture that the window shows scaled. Nothing is
// read back while a frame is drawn, and nothing waits for the GPU: where SDL's renderer would
// check a texture's framebuffer each time it draws into it (OpenGL ES 2, and so WebGL, where
// the check waits for the GPU), the frame textures get framebuffers of their own, checked once
// when made.
#pragma once

#include "engine/render/FramePainter.h"
#include "engine/render/ImagePass.h"
#include "engine/sdl/SdlBatcher.h"
#include "engine/sdl/SdlTextureAtlas.h"

#include <cstdint>
#include <memory>

namespace engine {

class SdlGpuPainter final : public FramePainter {
public:
    // None when the renderer cannot draw into textures.
    static std::unique_ptr<SdlGpuPainter> Create(SDL_Renderer* renderer);
    ~SdlGpuPainter() override;
    SdlGpuPainter(const SdlGpuPainter&) = delete;
    SdlGpuPainter& operator=(const SdlGpuPainter&) = delete;

    // Starts drawing a frame of this size: into the window's area `into` when one is given
    // (the frame's pixels scaled to the area's), else into the frame texture (made again on a
    // new size).
    bool BeginFrame(int width, int height, const SDL_Rect* into);
    // Ends it: the renderer draws to the whole window again; textures not drawn for a while go.
    void EndFrame();
    // The last frame, when it was drawn into the frame texture.
    SDL_Texture* frameTexture() const { return intoWindow_ ? nullptr : frames_[current_].texture; }
    // Shows that frame scaled over the window's `area`.
    void ShowFrame(const SDL_Rect& area);
    // The last frame's pixels, read back from the frame texture (screenshots and tests, never
    // a frame); false when the frame went straight to the window.
    bool ReadFrame(std::uint32_t* pixels, int pitchBytes);

    int width() const override { return width_; }
    int height() const override { return height_; }
    void Clear(Color c) override;
    void DrawItems(DrawList& list, std::optional<Color> background) override;
    void Pass(const ImagePass& pass) override;
    void set_clip(int x0, int y0, int x1, int y1) override;
    void ResetClip() override;
    void DrawTriangles(const RenderVertex* vertices, const std::uint32_t* indices, int indexCount,
                       const DrawState& state) override;

private:
    explicit SdlGpuPainter(SDL_Renderer* renderer);
    // The state's texture placed by the atlas, and the triangles into the batch.
    void Add(const RenderVertex* vertices, const std::uint32_t* indices, int indexCount, const DrawState& state);

    // The OpenGL calls that bind framebuffers of our own around SDL's renderer.
    struct Framebuffers;
    // A frame texture, and the framebuffer of our own that draws into it (0: SDL's).
    struct Frame {
        SDL_Texture* texture = nullptr;
        unsigned framebuffer = 0;
    };
    // A frame texture of the frame's size; false when none can be made.
    bool Make(Frame& frame);
    void Drop(Frame& frame);
    // Binds the frame's own framebuffer (SDL draws into it as into the window, whose bottom
    // rows the viewport is then set to), or the window's again.
    void Bind(const Frame& frame);
    void BindWindow();

    SDL_Renderer* renderer_;
    // None on SDL's other renderers, whose own binding is kept: a desktop driver checks a
    // framebuffer without waiting for the GPU.
    std::unique_ptr<Framebuffers> gl_;
    // Two frames drawn in turn: a frame is drawn while the window still shows the last one,
    // so the GPU need not finish showing it first.
    Frame frames_[2];
    int current_ = 0;
    bool intoWindow_ = false;
    int width_ = 0, height_ = 0;
    long frameCount_ = 0;
    SdlBatcher batch_;
    SdlTextureAtlas atlas_;
    // The vignette's mask at the frame's size, made again when its settings change.
    VignetteMask mask_;
    SDL_Texture* maskTexture_ = nullptr;
    std::uint32_t maskEdge_ = 0;
};

} // namespace engine

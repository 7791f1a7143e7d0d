// The SDL2 platform: a resizable high-DPI window (or an offscreen frame for --headless),
// input from mouse, touch and keyboard, frame pacing, texts through SDL2_ttf, sound through
// SDL2_mixer in a window, and PNG screenshots through SDL2_image. In a window frames are
// drawn on the GPU through SDL's accelerated renderer; offscreen, and where SDL has no
// accelerated renderer, the engine's rasterizer draws them. The frame fills the window; the
// scenes lay themselves out in its layout area (Screen::layoutArea).
#pragma once

#include "engine/core/Color.h"
#include "engine/runtime/Engine.h"

#include <memory>
#include <string>

namespace engine {

class FrameBuffer;
class SceneRenderer;
class Texture;

class SdlBackend : public Backend {
public:
    struct Options {
        bool headless = false;   // offscreen: no window, no events, the simulated mixer
        int width = 540;         // window points, or offscreen pixels
        int height = 960;
        std::string title = "Crystal Link";
        bool vsync = true;
        bool audio = true;       // SDL2_mixer in a window
        bool gpu = true;         // in a window, draw on the GPU when SDL has an accelerated renderer
        std::shared_ptr<const Texture> icon; // the window's icon
    };

    // Opens the window or the offscreen frame; none, with `error` saying why in one line,
    // when no display can be opened.
    static std::unique_ptr<SdlBackend> Open(const Options& options, std::string* error = nullptr);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void PollEvents() override;
    void Render() override;
    double Now() override;
    void Pace() override;
    bool SaveScreenshot(const std::string& path) override;
    void RunFrames(const std::function<bool()>& frame) override;

    bool headless() const;
    // Whether frames are drawn on the GPU, and SDL's name for the renderer that shows them
    // ("opengl", "opengles2", "software"...; empty offscreen).
    bool drawsOnGpu() const;
    std::string rendererName() const;
    // The engine-drawn frame (offscreen, or in a window without the GPU), and its pixel at
    // (x, y) from the bottom-left corner.
    Color ReadPixel(int x, int y) const;
    const FrameBuffer& frame() const;
    // The last frame's pixels whichever way it was drawn (read back from the GPU: for
    // screenshots and tests, never while playing); false when they cannot be read, as for a
    // frame drawn straight into the window and not kept.
    bool ReadFrame(FrameBuffer& out);
    // While set, each frame's picture in the window is read back once it is drawn (after the
    // frame's measured time), for SaveScreenshot and ReadFrame; in a window they cannot read
    // a frame that was not kept.
    void set_keepFrames(bool keep);
    SceneRenderer& sceneRenderer();
    // Offscreen: a new picture size (the frame fits in it). In a window: the window's size.
    void Resize(int width, int height);
    // The main thread's CPU seconds in the last frame, from its start up to the present call:
    // what drawing leaves to the CPU.
    double lastFrameCpuSeconds() const;

private:
    struct Impl;
    explicit SdlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine

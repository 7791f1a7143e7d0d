// The SDL2 platform's backends: a resizable high-DPI window, an offscreen frame (--headless)
// and, in a browser, the page's canvas. They share the frame, its layout and the scene
// renderer, the clocks and the PNG screenshots through SDL2_image; input comes from mouse,
// touch and keyboard in a window or a page. In a window frames are drawn on the GPU through
// SDL's accelerated renderer; offscreen, and where SDL has no accelerated renderer, the
// engine's rasterizer draws them. The frame fills the window; the scenes lay themselves out in
// its layout area (Screen::layoutArea).
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Display.h"
#include "engine/render/FrameBuffer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneRenderer.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Texture;

class SdlBackend : public Backend {
public:
    struct Options {
        bool headless = false;   // offscreen: no window, no events
        int width = 540;         // window points, or offscreen pixels
        int height = 960;
        std::string title = "Crystal Link";
        bool vsync = true;
        bool gpu = true;         // in a window, draw on the GPU when SDL has an accelerated renderer
        // Draws the window's icon, asked for only where there is a window with an icon.
        std::function<std::shared_ptr<const Texture>()> icon;
    };

    // Opens the window (the page's canvas in a browser) or the offscreen frame; none, with
    // `error` saying why in one line, when no display can be opened.
    static std::unique_ptr<SdlBackend> Open(const Options& options, std::string* error = nullptr);
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    double Now() override;

    bool headless() const { return options_.headless; }
    // Whether frames are drawn on the GPU, and SDL's name for the renderer that shows them
    // ("opengl", "opengles2", "software"...; empty offscreen).
    virtual bool drawsOnGpu() const { return false; }
    virtual std::string rendererName() const { return {}; }
    // The engine-drawn frame (offscreen, or in a window without the GPU), and its pixel at
    // (x, y) from the bottom-left corner.
    Color ReadPixel(int x, int y) const { return frame_.ReadPixel(x, y); }
    const FrameBuffer& frame() const { return frame_; }
    // The last frame's pixels whichever way it was drawn (read back from the GPU: for
    // screenshots and tests, never while playing); false when they cannot be read, as for a
    // frame drawn straight into the window and not kept, or scaled there.
    virtual bool ReadFrame(FrameBuffer& out) = 0;
    // While set, each frame's picture in the window is read back once it is drawn (after the
    // frame's measured time), for SaveScreenshot and ReadFrame; in a window they cannot read
    // a frame that was not kept.
    void set_keepFrames(bool keep) { keepFrames_ = keep; }
    SceneRenderer& sceneRenderer() { return renderer_; }
    // Offscreen: a new picture size (the frame fits in it). In a window: the window's size.
    virtual void Resize(int width, int height) = 0;
    // The main thread's CPU seconds in the last frame, from its start up to the present call:
    // what drawing leaves to the CPU.
    double lastFrameCpuSeconds() const { return frameCpu_; }

protected:
    explicit SdlBackend(const Options& options);

    // The frame's place in a picture of width × height pixels (the window's, or the offscreen
    // picture's, of which `pointPixels` make a point or CSS pixel), capped in a window; a frame
    // the CPU draws follows its size.
    void Fit(int width, int height, bool inWindow, bool cpuDrawn, float pointPixels = 1);
    void StartFrameClock();
    void StopFrameClock();
    // A picture read back from the GPU, opaque as the window shows it: its alpha is only what
    // the blending left.
    static void MakeOpaque(FrameBuffer& picture);
    // Writes the picture, made opaque, as a PNG file that replaces `path` whole.
    static bool SavePng(FrameBuffer& picture, const std::string& path);

    Options options_;
    FrameBuffer frame_{540, 960};
    SceneRenderer renderer_;
    FrameLayout layout_;
    int outW_ = 540, outH_ = 960; // the window's pixels, or the offscreen picture's
    bool keepFrames_ = false;

private:
    double frameStartCpu_ = 0, frameCpu_ = 0;
};

} // namespace engine

// The SDL2 platform: a resizable high-DPI window (or an offscreen frame for --headless),
// input from mouse, touch and keyboard, frame pacing, texts through SDL2_ttf, sound through
// SDL2_mixer in a window, and PNG screenshots through SDL2_image. Frames are drawn on the
// CPU by the engine's renderer and presented through SDL's renderer.
#pragma once

#include "engine/Color.h"
#include "engine/Engine.h"

#include <memory>
#include <string>

namespace engine {

class FrameBuffer;
class SceneRenderer;

class SdlBackend : public Backend {
public:
    struct Options {
        bool headless = false;   // offscreen: no window, no events, the simulated mixer
        int width = 540;         // window points, or offscreen pixels
        int height = 960;
        std::string title = "Crystal Link";
        bool vsync = true;
        bool audio = true;       // SDL2_mixer in a window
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
    // The pixel of the last frame at (x, y) from the bottom-left corner.
    Color ReadPixel(int x, int y) const;
    const FrameBuffer& frame() const;
    SceneRenderer& sceneRenderer();
    // Offscreen: a new frame size (the screen size follows). In a window: the window's size.
    void Resize(int width, int height);

private:
    struct Impl;
    explicit SdlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine

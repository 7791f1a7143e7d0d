// The window backend: a resizable high-DPI window, its events, frames drawn on the GPU where SDL
// has an accelerated renderer (else by the engine's rasterizer and uploaded), paced by vsync or
// a target frame rate, and read back when kept.
#pragma once

#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlGpuPainter.h"

#include <SDL.h>

#include <memory>
#include <optional>

namespace engine {

class SdlWindowBackend : public SdlBackend {
public:
    explicit SdlWindowBackend(const Options& options);
    ~SdlWindowBackend() override;

    // Opens the display, the window and its renderer; false, with `error` saying why in one
    // line, when it cannot.
    bool Start(std::string* error);

    void PollEvents() override;
    void Render() override;
    void Pace() override;
    bool SaveScreenshot(const std::string& path) override;
    bool ReadFrame(FrameBuffer& out) override;
    void Resize(int width, int height) override;
    bool drawsOnGpu() const override { return gpu_ != nullptr; }
    std::string rendererName() const override;

    // How a kind of window is made and kept.
    struct Style {
        bool driverNamed = false; // the video driver is the platform's own, not chosen here
        Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        bool vsync = true;        // whether vsync may be asked for
        bool escapeQuits = true;  // Escape is the game's key, or belongs to what holds the window
        bool hasIcon = true;      // the window shows an icon (a page's canvas has none)
    };

protected:
    SdlWindowBackend(const Options& options, const Style& style);

    // The frame follows the window's drawable size (pixels, not points, on high-DPI screens),
    // at most as wide as the resolution cap.
    virtual void FitToWindow();
    // How many of the window's pixels, `drawableWidth` across, one point spans.
    virtual float PointPixels(int drawableWidth) const;
    // Text entry on or off (Application::SetTextEntry): SDL's text events.
    virtual void TextEntry(bool on, const std::string& text);

    // Out of sight the sound stops and the game is told, so that a play under way pauses.
    void SetHidden(bool now);

    SDL_Window* window_ = nullptr;

private:
    // Window points to window pixels.
    Vector2 ToPixels(float x, float y) const;
    // The window's picture: the engine-drawn frame scaled over it.
    void Compose(SDL_Texture* picture);
    // After a reset of the GPU or of its render targets (a lost WebGL context on a phone): the
    // atlas, the frame textures and the uploaded frame are dropped, and the next frame makes
    // them again.
    void RestoreGpu();
    // What the window is about to show, into `shown_`.
    bool ReadWindow();
    // The engine-drawn frame as a texture the window can show.
    SDL_Texture* UploadFrame();

    Style style_;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlGpuPainter> gpu_;
    SDL_Texture* screen_ = nullptr; // the engine-drawn frame on its way to the window
    int screenW_ = 0, screenH_ = 0;
    bool videoStarted_ = false;
    bool hidden_ = false;
    double nextFrameAt_ = 0;
    FrameBuffer shown_{1, 1}; // the window's last picture, when it was kept
    bool shownKept_ = false;
    std::optional<int> sleepTimeout_; // the game's setting as last applied
};

} // namespace engine

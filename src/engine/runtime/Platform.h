// What a platform gives the engine, in one place. The program opens its platform's pieces and
// installs them at start, each the same way; the engine reaches the platform through nothing
// else. The pieces are: the backend that runs the frames (its start, the events, drawing each
// frame with a FramePainter and presenting it, the clocks), the audio device, the text
// rasterizer, the progress store's medium, the folder for a player's files, and what a page
// shows and fetches around the game (its own boot screen, files that come after the start).
#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/render/FramePainter.h"
#include "engine/render/TextRasterizer.h"
#include "engine/store/StoreMedium.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// What a platform does for the loop; a backend is started by its platform's own Open. The
// base draws nothing and has no window: the engine's own tests run on it.
class Backend {
public:
    virtual ~Backend() = default;
    // Feeds this frame's window and input events to Input (and Application::Quit on close).
    virtual void PollEvents() {}
    // Draws the frame with the backend's painter: cameras, post-processing, UI, immediate-mode
    // GUI; then presents it.
    virtual void Render();
    // Real seconds since some fixed moment.
    virtual double Now();
    // Waits out the rest of the frame for the target frame rate.
    virtual void Pace() {}
    // Writes the last drawn frame as a PNG file; false (with a log line) when it cannot.
    virtual bool SaveScreenshot(const std::string& /*path*/) { return false; }
    // Calls `frame` until it returns false. A platform whose page owns the loop (the browser)
    // keeps a copy of `frame`, calls it once per display refresh and never returns: only the
    // objects of main() stay where they are then, so `frame` refers to nothing in between.
    virtual void RunFrames(const std::function<bool()>& frame);
};

// The pieces beside the backend.
struct Platform {
    // The sound output; none leaves the simulated mixer.
    std::unique_ptr<AudioDevice> audio;
    // Texts into textures; none: texts lay out but draw nothing.
    std::unique_ptr<TextRasterizer> text;
    // Makes the medium the progress store opens (PlayerPrefs::Open); none: the engine's own.
    StoreMediumMaker storeMedium;
    // The per-user folder for an application's data (created if missing), ending in a
    // separator; none, or an empty answer, when the platform has no such folder.
    std::function<std::string(const std::string& organisation, const std::string& application)> dataFolder;
    // Seconds the platform's own boot screen has been on screen so far (a page draws one while
    // the game's files come); none: the platform has none (Application::bootScreenSeconds).
    std::function<double()> bootScreenSeconds;
    // Whether files of the resource folder are still on their way (a page fetches its sounds
    // once the game is on screen); none: every file is there from the start
    // (Resources::arriving).
    std::function<bool()> resourcesArriving;

    // Puts these pieces in place of those installed before (Install({}) puts back the engine's
    // own), and answers UserDataFolder from `dataFolder`.
    static void Install(Platform pieces);
};

} // namespace engine

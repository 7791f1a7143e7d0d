// The frame loop, run by a platform's backend (runtime/Platform.h).
#pragma once

#include "engine/runtime/Platform.h"

#include <functional>

namespace engine {

struct LoopOptions {
    // A fixed clock advances exactly `frameSeconds` a frame (offscreen runs, tests);
    // otherwise frames last as long as they really took.
    bool fixedClock = true;
    double frameSeconds = 1.0 / 60.0;
    // Stop after this many frames; negative for no limit.
    long maxFrames = -1;
    // Called before a frame's input is applied, and after the frame has ended.
    std::function<void(long frame)> beforeFrame;
    std::function<void(long frame)> afterFrame;
    // Called once the loop has ended and every object has gone, with the number of frames run:
    // the place for what follows the game, since in the browser Run does not return.
    std::function<void(long frames)> finished;
};

class Engine {
public:
    // Runs frames until the application quits or the frame limit is reached; returns the
    // number of frames run. Quit handlers run, every object goes and `finished` is called
    // before it returns (in the browser it does all that at the end but never returns).
    static long Run(Backend& backend, const LoopOptions& options);
    // One frame that lasted `seconds`, in the frame order of the engine.
    static void Frame(Backend& backend, double seconds);
    // Application-quit handlers, then every object goes.
    static void Shutdown();
    // Back to a fresh engine: no objects, clocks at zero, no input, no scenes.
    static void Reset();
};

} // namespace engine

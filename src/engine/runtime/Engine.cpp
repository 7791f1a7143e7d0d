/*
 * Drives the game. Run hands the backend a step that it calls for each frame until the step
 * returns false; the step works out the elapsed time and passes it to Frame, which takes the world
 * through one frame in a fixed order. Shutdown ends a run, while Reset also returns the engine's
 * shared state to its start.
 */
#include "engine/runtime/Engine.h"

#include "engine/runtime/BackgroundJobs.h"

#include "engine/core/Display.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GUI.h"

#include <algorithm>
#include <memory>

namespace engine {

void Engine::Frame(Backend& backend, double seconds)
{
    World& world = World::Get();
    Time::BeginFrame(seconds);
    backend.PollEvents();
    Input::BeginFrame();
    // Finished jobs report before starts and updates, so the same frame can act on their results.
    BackgroundJobs::Poll();
    world.RunStarts();
    EventSystem::Process();
    // A frame may hold no fixed step or several, depending on the time gathered.
    for (int steps = Time::TakeFixedSteps(); steps > 0; --steps) {
        Time::set_inFixedStep(true);
        world.RunFixedUpdate();
        Time::set_inFixedStep(false);
    }
    world.RunUpdate();
    world.ResumeTimedSequences();
    world.RunLateUpdate();
    backend.Render();
    world.ResumeEndOfFrameSequences();
    world.FlushDestroyed();
    // Scenes change only after drawing and the removal of destroyed objects, so none is swapped in
    // the middle of an update.
    SceneManager::ApplyPendingLoad();
    PlayerPrefs::EndFrame();
    Time::EndFrame();
}

// A long stall (a dragged window, a debugger, a hidden page) counts as a short frame, not a jump.
constexpr double kLongestFrame = 0.1;

long Engine::Run(Backend& backend, const LoopOptions& options)
{
    // Brings in a scene requested before the loop, so the first frame already has it.
    SceneManager::ApplyPendingLoad();
    // The count and the clock belong to the frames, not to this call: in the browser the frames
    // go on after this call has left.
    struct Clock {
        long frames = 0;
        double last = 0;
    };
    const auto clock = std::make_shared<Clock>(Clock{0, backend.Now()});
    // The step shares ownership of the clock but refers to the backend and options, so the caller
    // must keep both alive until the last frame.
    backend.RunFrames([&backend, &options, clock] {
        long& frames = clock->frames;
        // A negative maxFrames sets no limit, and zero shuts down before any frame has run.
        if (Application::quitRequested() || (options.maxFrames >= 0 && frames >= options.maxFrames)) {
            Shutdown();
            if (options.finished)
                options.finished(frames);
            return false;
        }
        double seconds = options.frameSeconds;
        if (!options.fixedClock) {
            const double now = backend.Now();
            // A stall of 2.5 seconds counts as 0.1, and a clock that steps back counts as 0. The
            // true time is stored next, so the cut-off part is not made up later.
            seconds = frames == 0 ? 0.0 : std::clamp(now - clock->last, 0.0, kLongestFrame);
            clock->last = now;
        } else if (frames == 0) {
            seconds = 0.0;
        }
        if (options.beforeFrame)
            options.beforeFrame(Time::frameCount());
        Frame(backend, seconds);
        ++frames;
        if (options.afterFrame)
            options.afterFrame(Time::frameCount() - 1);
        backend.Pace();
        return true;
    });
    // Where RunFrames returns early, this is only the count so far; options.finished receives the
    // final one.
    return clock->frames;
}

void Engine::Shutdown()
{
    // Quit handlers run while the world's objects still exist.
    World::Get().RunApplicationQuit();
    World::Get().Clear();
}

void Engine::Reset()
{
    // Waits for the job threads first, so no job is still working while the state below is
    // cleared.
    BackgroundJobs::Reset();
    World::Get().Clear();
    Time::Reset();
    Input::Reset();
    SceneManager::Reset();
    Application::Reset();
    Screen::Reset();
    EventSystem::Reset();
    VirtualInput::Reset();
    GUI::Reset();
    RenderSettings::Reset();
    ResetRegistry::ResetAll();
}

} // namespace engine

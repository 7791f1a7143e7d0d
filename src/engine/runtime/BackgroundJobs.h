// Work that runs beside the frames, such as making a level: on a thread of its own where one
// can start, otherwise in slices of each frame on the main thread. The runtime polls the jobs
// once a frame and hands each result back there, so no widget has to be alive to see it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

class BackgroundJobs {
public:
    // One slice of a job's work: true once the work has ended. Called over and over on the
    // job's thread, or on the main thread in slices; `stop` is set once the job is cancelled,
    // for a slice that can end early. (A plain flag and std::thread: the page's C++ library
    // has no std::jthread.)
    using Step = std::function<bool(const std::atomic<bool>& stop)>;
    // Called on the main thread, in the frame's poll, once the work has ended; never after a cancel.
    using Done = std::function<void()>;
    using Id = std::uint64_t;

    // Where no thread can start, the most of a frame the slices of all jobs take together.
    static constexpr std::chrono::milliseconds kFrameShare{6};

    static Id Start(Step step, Done done);
    // Drops a job: its thread ends after its current slice and is joined once it has, without
    // the main thread waiting; its Done is never called.
    static void Cancel(Id id);
    static bool Running(Id id);
    // Once a frame, by the runtime: runs slices of jobs without a thread, then the Done of
    // every job that has ended.
    static void Poll();
    // Cancels every job and waits for their threads.
    static void Reset();
};

} // namespace engine

// A second thread for filling pixels: the drawing splits a frame into two bands of rows and
// this thread draws one while the caller draws the other. Only drawing runs here; the game,
// its objects and the draw lists it reads stay with the main thread, which waits for the
// band before going on.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class RenderWorker {
public:
    static RenderWorker& Get();

    // Runs `band` here and `own` on the caller's thread, and returns when both are done.
    // One caller at a time: the main thread.
    void RunAlongside(const std::function<void()>& band, const std::function<void()>& own);

    RenderWorker(const RenderWorker&) = delete;
    RenderWorker& operator=(const RenderWorker&) = delete;

private:
    RenderWorker();
    ~RenderWorker();
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    const std::function<void()>* job_ = nullptr; // set while a band is handed over
    bool quit_ = false;
    std::thread thread_; // last: it starts once the rest is ready; none where threads cannot start
};

} // namespace engine

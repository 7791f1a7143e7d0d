/*
 * Runs one job on a second thread while the caller does its own share. The job pointer, guarded by
 * the mutex, is the handshake: the caller sets it and signals, the thread runs the job and clears
 * it, and the caller waits for that null. Without a thread, the caller runs both in turn.
 */
#include "engine/render/RenderWorker.h"

#include <system_error>

namespace engine {

RenderWorker& RenderWorker::Get()
{
    static RenderWorker worker;
    return worker;
}

RenderWorker::RenderWorker()
{
    // Where no thread can be started (a page built for one thread), the caller draws both bands.
    try {
        thread_ = std::thread([this] { Loop(); });
    } catch (const std::system_error&) {
    }
}

RenderWorker::~RenderWorker()
{
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

void RenderWorker::RunAlongside(const std::function<void()>& band, const std::function<void()>& own)
{
    if (!thread_.joinable()) {
        own();
        band();
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        // Only the address is kept; the wait below keeps the function alive until the thread is
        // done.
        job_ = &band;
    }
    wake_.notify_one();
    own();
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return job_ == nullptr; });
}

void RenderWorker::Loop()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return job_ != nullptr || quit_; });
        if (quit_)
            return;
        const std::function<void()>* job = job_;
        // Drawing runs unlocked, so the caller can reach its wait meanwhile.
        lock.unlock();
        (*job)();
        lock.lock();
        job_ = nullptr;
        finished_.notify_one();
    }
}

} // namespace engine

// Timed sequences as C++20 coroutines: `co_await WaitForSeconds{0.4f}` on the scaled clock,
// `co_await WaitForEndOfFrame{}` until the frame has been drawn.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

struct WaitForSeconds {
    float seconds;
};
struct WaitForEndOfFrame {};

// The state a suspended sequence waits on; read by the scheduler.
struct CoroutineWait {
    enum class Kind { None, Seconds, EndOfFrame };
    Kind kind = Kind::None;
    double resumeAt = 0; // scaled time
    long sinceFrame = 0;
};

class Coroutine {
public:
    struct promise_type {
        CoroutineWait wait;

        Coroutine get_return_object() { return Coroutine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForEndOfFrame);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept
    {
        if (this != &o) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    ~Coroutine()
    {
        if (handle_)
            handle_.destroy();
    }

    // Gives the frame to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Coroutine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Names a running sequence so that it can be stopped; 0 is none.
using CoroutineHandle = std::uint64_t;

} // namespace engine

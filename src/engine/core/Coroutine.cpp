/*
 * Turns each co_await into a wait record, stamped with the current frame, for the scheduler to
 * read once the sequence has suspended.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/Time.h"

namespace engine {

std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds w)
{
    // The deadline is fixed here: 0.5 seconds awaited at scaled time 10 gives resumeAt 10.5.
    wait = {CoroutineWait::Kind::Seconds, Time::timeAsDouble() + w.seconds, Time::frameCount()};
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForEndOfFrame)
{
    wait = {CoroutineWait::Kind::EndOfFrame, 0, Time::frameCount()};
    return {};
}

} // namespace engine

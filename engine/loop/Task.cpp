/*
 * Passes control between nested coroutines and records their waits. Awaiting a task makes the
 * child the shared state's current coroutine, its end hands control back to the parent, and a wait
 * stores what the scheduler checks before it resumes the current one.
 */
#include "engine/loop/Task.h"

#include "engine/loop/TaskScheduler.h"

namespace engine {

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation) {
        promise.state->current = promise.continuation;
        return promise.continuation;
    }
    // A root task has no continuation, so control returns to TaskScheduler::Resume, which finds it
    // done.
    return std::noop_coroutine();
}

std::coroutine_handle<> Task::Awaiter::await_suspend(Handle parent) noexcept {
    TaskState* state = parent.promise().state;
    child.promise().state = state;
    child.promise().continuation = parent;
    state->current = child;
    return child;
}

const std::string& TaskHandle::Name() const {
    static const std::string none;
    return state_ ? state_->name : none;
}

namespace detail {

void WaitAwaiter::await_suspend(Task::Handle h) {
    TaskState* state = h.promise().state;
    const TaskScheduler& scheduler = *state->scheduler;
    const Clock& clock = scheduler.clock_;
    state->wait = kind;
    state->waitFrame = clock.FrameCount();
    state->condition = std::move(condition);
    switch (kind) {
        case WaitKind::GameSeconds:
            state->until = clock.Time() + seconds;
            break;
        case WaitKind::RealSeconds:
            state->until = clock.RealTime() + seconds;
            break;
        case WaitKind::EndOfFrame:
            // Begun in frame 7, the wait ends in frame 7, or in frame 8 when the end-of-frame
            // stage is already running.
            state->until =
                static_cast<double>(clock.FrameCount() + (scheduler.inEndOfFrame_ ? 1 : 0));
            break;
        default:
            state->until = 0;
            break;
    }
}

}  // namespace detail
}  // namespace engine

#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class TaskScheduler;
struct TaskState;

// A frame task: a coroutine that the frame loop resumes when what it waits for has come.
//
//   engine::Task Blink() {
//       co_await engine::WaitSeconds(0.5);
//       co_await engine::NextFrame();
//       co_await Other();          // runs another task inline and waits for it to end
//   }
//
// A Task does nothing until it is started (Component::StartCoroutine) or awaited by a running
// task. Destroying an unstarted Task frees it.
class [[nodiscard]] Task {
  public:
    struct promise_type {
        TaskState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a task from another task runs it inline: its waits are the caller's waits.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const {
            if (child && child.promise().exception)
                std::rethrow_exception(child.promise().exception);
        }
    };
    Awaiter operator co_await() & noexcept { return Awaiter{handle_}; }
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What a suspended task waits for.
enum class WaitKind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Condition };

struct TaskState {
    std::uint64_t id = 0;
    std::string name;
    TaskScheduler* scheduler = nullptr;
    const void* owner = nullptr;
    std::weak_ptr<void> ownerLife;
    Task::Handle root;
    std::coroutine_handle<> current;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::uint64_t waitFrame = 0;
    std::function<bool()> condition;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

// A task that has been started: it reads as done once the task has ended for any reason.
class TaskHandle {
  public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<TaskState> state) : state_(std::move(state)) {}
    bool Done() const { return !state_ || state_->finished; }
    std::uint64_t Id() const { return state_ ? state_->id : 0; }
    const std::string& Name() const;
    explicit operator bool() const { return static_cast<bool>(state_); }

  private:
    std::shared_ptr<TaskState> state_;
};

namespace detail {
// Records on the running task what it waits for; used by the wait awaiters.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits until the next frame's task stage.
inline detail::WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
// Waits until the end of this frame (after the deferred destroys).
inline detail::WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}};
}
// Waits for seconds of game time (stands still while the time scale is 0). At least one frame.
inline detail::WaitAwaiter WaitSeconds(double seconds) {
    return {WaitKind::GameSeconds, seconds, {}};
}
// Waits for seconds of real time, whatever the time scale. At least one frame.
inline detail::WaitAwaiter WaitSecondsRealtime(double seconds) {
    return {WaitKind::RealSeconds, seconds, {}};
}
// Waits until the condition holds, checked once per frame from the next frame on. The loop sleeps
// while nothing happens, so the condition is checked at the frames that input, the network, a
// timed wait or something that moves bring: it may read the world's state, not the clock.
// g++ 12 may destroy a temporary with a non-trivial destructor inside a co_await expression twice:
// name a lambda that captures such values in a local before awaiting WaitUntil(local).
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Condition, 0, std::move(condition)};
}
// Waits until another started task has ended.
inline detail::WaitAwaiter WaitFor(const TaskHandle& task) {
    return WaitUntil([task] { return task.Done(); });
}

}  // namespace engine

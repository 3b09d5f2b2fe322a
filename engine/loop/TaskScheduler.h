#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/Clock.h"
#include "engine/loop/Task.h"
#include "engine/loop/WaitPlan.h"

namespace engine {

// Runs frame tasks in the order they were started. Owned by the world; components start and stop
// their tasks through it.
class TaskScheduler {
  public:
    explicit TaskScheduler(const Clock& clock) : clock_(clock) {}
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Runs the task at once up to its first wait. `owner` identifies the component that owns it.
    TaskHandle Start(Task task, std::string name, const void* owner, std::weak_ptr<void> ownerLife);

    void Stop(const TaskHandle& handle);
    void StopNamed(const void* owner, std::string_view name);
    void StopAllOf(const void* owner);
    void StopAll();

    // Resumes, in start order, the tasks whose wait is over (frame stage "tasks").
    void RunDue();
    // Resumes the tasks waiting for the end of the frame (frame stage "end of frame").
    void RunEndOfFrame();

    std::size_t Count() const;

    // What the waiting tasks need of the loop after this frame: the next frame for those that
    // wait for one (or whose condition already holds), the time when the first timed wait ends.
    // A condition that does not hold yet is checked again at every frame that runs for any other
    // reason: what it reads changes only when a frame runs.
    void PlanWait(WaitPlan& plan) const;

  private:
    friend struct detail::WaitAwaiter;
    bool IsDue(const TaskState& task) const;
    void Resume(TaskState& task);
    void Finish(TaskState& task);
    void Reap();

    const Clock& clock_;
    std::vector<std::shared_ptr<TaskState>> tasks_;
    std::uint64_t nextId_ = 1;
    bool inEndOfFrame_ = false;
    int depth_ = 0;
};

}  // namespace engine

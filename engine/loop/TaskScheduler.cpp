/*
 * Keeps the started tasks in start order and resumes each when its recorded wait is over. Start
 * runs a task up to its first wait; RunDue and RunEndOfFrame carry it on from there, and PlanWait
 * tells the loop how long it may sleep. Stopping a task destroys its coroutine at once, or, if it
 * is running, when control comes back from it. Finished entries leave the list only while no task
 * is being resumed.
 */
#include "engine/loop/TaskScheduler.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {
namespace {

std::string Label(const TaskState& task) {
    return task.name.empty() ? "task " + std::to_string(task.id) : task.name;
}

}  // namespace

TaskScheduler::~TaskScheduler() {
    StopAll();
}

TaskHandle TaskScheduler::Start(Task task, std::string name, const void* owner,
                                std::weak_ptr<void> ownerLife) {
    auto state = std::make_shared<TaskState>();
    // An empty task gets a handle that reads as done and never enters the list.
    if (!task.Valid()) {
        state->finished = true;
        return TaskHandle(state);
    }
    state->id = nextId_++;
    state->name = std::move(name);
    state->scheduler = this;
    state->owner = owner;
    state->ownerLife = std::move(ownerLife);
    state->root = task.Release();
    state->root.promise().state = state.get();
    state->current = state->root;
    // Listed before its first resume, so that a stop by owner or name made from the task's own
    // code finds it.
    tasks_.push_back(state);
    Resume(*state);
    return TaskHandle(state);
}

// Resumes the innermost coroutine, not the root, so a task that awaits another goes on inside the
// child. The running mark puts off a stop made meanwhile, since a coroutine may be destroyed only
// while suspended.
void TaskScheduler::Resume(TaskState& task) {
    task.running = true;
    ++depth_;
    task.current.resume();
    --depth_;
    task.running = false;
    if (task.root.done()) {
        // An exception from an awaited child arrives here too, rethrown in each parent by
        // Awaiter::await_resume, unless one of them catches it.
        if (task.root.promise().exception) {
            Log::Error(Label(task) + " ended by an exception: " +
                       Log::Describe(task.root.promise().exception));
        }
        Finish(task);
    } else if (task.stopRequested) {
        Finish(task);
    }
}

void TaskScheduler::Finish(TaskState& task) {
    if (task.finished) return;
    // Set before the destroy, so that a second Finish during it returns early and the frame is not
    // destroyed twice.
    task.finished = true;
    task.condition = nullptr;
    if (task.root) task.root.destroy();
    task.root = {};
    task.current = {};
}

void TaskScheduler::Stop(const TaskHandle& handle) {
    for (auto& task : tasks_) {
        // Ids start at 1, so an empty handle, whose id reads 0, matches nothing.
        if (task->id != handle.Id() || task->finished) continue;
        if (task->running) {
            task->stopRequested = true;
        } else {
            Finish(*task);
        }
    }
    Reap();
}

void TaskScheduler::StopNamed(const void* owner, std::string_view name) {
    for (auto& task : tasks_) {
        if (task->owner != owner || task->name != name || task->finished) continue;
        if (task->running) {
            task->stopRequested = true;
        } else {
            Finish(*task);
        }
    }
    Reap();
}

void TaskScheduler::StopAllOf(const void* owner) {
    for (auto& task : tasks_) {
        if (task->owner != owner || task->finished) continue;
        if (task->running) {
            task->stopRequested = true;
        } else {
            Finish(*task);
        }
    }
    Reap();
}

void TaskScheduler::StopAll() {
    for (auto& task : tasks_) {
        if (task->running) {
            task->stopRequested = true;
        } else {
            Finish(*task);
        }
    }
    Reap();
}

bool TaskScheduler::IsDue(const TaskState& task) const {
    // Holds each wait for at least one frame: recorded in frame 7, even a wait of 0 seconds is not
    // due before frame 8.
    if (clock_.FrameCount() <= task.waitFrame) return false;
    switch (task.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            return clock_.Time() >= task.until;
        case WaitKind::RealSeconds:
            return clock_.RealTime() >= task.until;
        case WaitKind::Condition:
            return !task.condition || task.condition();
        // EndOfFrame waits come here and are left to RunEndOfFrame.
        default:
            return false;
    }
}

void TaskScheduler::RunDue() {
    // Tasks started during the walk are appended past this count, so they get their first check in
    // a later frame.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, because a resumed task may start another and make the vector reallocate, which
        // would leave a reference dangling.
        std::shared_ptr<TaskState> task = tasks_[i];
        if (task->finished || task->running) continue;
        // A task with a dead owner ends without being resumed; one with a null owner is tied to no
        // life.
        if (task->owner && task->ownerLife.expired()) {
            Finish(*task);
            continue;
        }
        bool due = false;
        try {
            due = IsDue(*task);
        } catch (...) {
            Log::Error("the wait condition of " + Label(*task) +
                       " failed: " + Log::Describe(std::current_exception()));
            Finish(*task);
            continue;
        }
        if (due) Resume(*task);
    }
    Reap();
}

void TaskScheduler::RunEndOfFrame() {
    inEndOfFrame_ = true;
    const std::size_t count = tasks_.size();
    const auto frame = static_cast<double>(clock_.FrameCount());
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<TaskState> task = tasks_[i];
        if (task->finished || task->running || task->wait != WaitKind::EndOfFrame) continue;
        if (task->owner && task->ownerLife.expired()) {
            Finish(*task);
            continue;
        }
        if (frame >= task->until) Resume(*task);
    }
    inEndOfFrame_ = false;
    Reap();
}

void TaskScheduler::Reap() {
    // An outer walk may still be indexing the list up to its saved count, and erasing would shift
    // the entries under it.
    if (depth_ > 0) return;
    std::erase_if(tasks_, [](const std::shared_ptr<TaskState>& t) { return t->finished; });
}

void TaskScheduler::PlanWait(WaitPlan& plan) const {
    for (const auto& task : tasks_) {
        if (task->finished || task->running) continue;
        switch (task->wait) {
            case WaitKind::NextFrame:
            case WaitKind::EndOfFrame:
                plan.Animate();
                break;
            case WaitKind::GameSeconds:
                // Game time left is turned into real time: 3 game seconds at scale 2 pass in 1.5
                // real ones. At scale 0 the wait sets no limit, as no real time would end it.
                if (clock_.TimeScale() > 0)
                    plan.Within((task->until - clock_.Time()) / clock_.TimeScale());
                break;
            case WaitKind::RealSeconds:
                plan.Within(task->until - clock_.RealTime());
                break;
            case WaitKind::Condition: {
                // Stays true when the condition throws, which asks for the next frame.
                bool holds = true;
                try {
                    holds = !task->condition || task->condition();
                } catch (...) {
                    // The next frame's check reports it and ends the task.
                }
                if (holds) plan.Animate();
                break;
            }
            default:
                break;
        }
    }
}

std::size_t TaskScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished; }));
}

}  // namespace engine

#pragma once

#include <condition_variable>
#include <mutex>

namespace engine {

// How the frame loop sleeps between passes, and how it is woken early. The loop's own sleeper
// waits on a condition variable; a window puts its event queue's wait in its place, so that
// input ends the sleep too.
class Sleeper {
  public:
    virtual ~Sleeper() = default;
    // Blocks for at most `seconds` (WaitPlan::kForever: without a time-out), or until woken. A
    // wake that comes while the loop is awake ends the next sleep at once.
    virtual void Sleep(double seconds) = 0;
    // From any thread.
    virtual void Wake() = 0;
};

class ConditionSleeper final : public Sleeper {
  public:
    void Sleep(double seconds) override;
    void Wake() override;

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool woken_ = false;
};

}  // namespace engine

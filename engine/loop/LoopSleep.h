#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/loop/Sleeper.h"
#include "engine/loop/WaitPlan.h"

namespace engine {

// Puts the frame loop to sleep until a time-out, a wake or the readiness of one of the given
// sockets. The sleeper (a window's event wait, or a condition variable) sees no socket, so the
// sockets are watched on a thread of this object's own while the loop sleeps, and a ready one
// wakes the sleeper; between sleeps nothing looks at them, so their owners may close them freely.
class LoopSleep {
  public:
    LoopSleep();
    ~LoopSleep();
    LoopSleep(const LoopSleep&) = delete;
    LoopSleep& operator=(const LoopSleep&) = delete;

    // The sleeper from now on; null: the loop's own. Set while the loop is awake.
    void SetSleeper(Sleeper* sleeper);
    Sleeper* CurrentSleeper() const { return sleeper_; }

    // Sleeps for at most `seconds` (WaitPlan::kForever: without a time-out).
    void Sleep(double seconds, const std::vector<SocketWait>& sockets);
    // From any thread: ends the current sleep, or the next one at once.
    void Wake();
    // From a signal handler (it only writes to a file descriptor): as Wake.
    void WakeFromSignal() const;

  private:
    void Watch();

    ConditionSleeper ownSleeper_;
    Sleeper* sleeper_ = &ownSleeper_;
    int stopFd_ = -1;    // tells the watch that the sleep is over
    int signalFd_ = -1;  // written by WakeFromSignal
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<SocketWait> watched_;
    bool armed_ = false;
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace engine

/*
 * Blocks one thread until a time-out or a wake; the flag keeps a wake that comes before the wait,
 * and several such wakes count as one.
 */
#include "engine/loop/Sleeper.h"

#include <chrono>
#include <cmath>

namespace engine {

void ConditionSleeper::Sleep(double seconds) {
    std::unique_lock lock(mutex_);
    auto woken = [this] { return woken_; };
    if (std::isinf(seconds)) {
        changed_.wait(lock, woken);
    } else if (seconds > 0) {
        changed_.wait_for(lock, std::chrono::duration<double>(seconds), woken);
    }
    woken_ = false;
}

void ConditionSleeper::Wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    changed_.notify_one();
}

}  // namespace engine

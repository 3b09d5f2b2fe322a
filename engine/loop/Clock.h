#pragma once

#include <cstdint>

namespace engine {

// The frame clocks. Game time advances by the real frame time multiplied by the time scale
// (a scale of 0 stops it); real time always advances.
class Clock {
  public:
    double Time() const { return time_; }
    double RealTime() const { return realTime_; }
    double DeltaTime() const { return deltaTime_; }
    double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    std::uint64_t FrameCount() const { return frameCount_; }

    double TimeScale() const { return timeScale_; }
    void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int VSyncCount() const { return vSyncCount_; }
    void SetVSyncCount(int count) { vSyncCount_ = count; }

    // Starts a new frame that took `realSeconds` of real time.
    void BeginFrame(double realSeconds) {
        ++frameCount_;
        unscaledDeltaTime_ = realSeconds;
        deltaTime_ = realSeconds * timeScale_;
        realTime_ += realSeconds;
        time_ += deltaTime_;
    }

  private:
    double time_ = 0;
    double realTime_ = 0;
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    std::uint64_t frameCount_ = 0;
    double timeScale_ = 1;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 1;
};

}  // namespace engine

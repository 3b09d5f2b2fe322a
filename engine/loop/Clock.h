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
    void BeginFrame(double realSeconds) { BeginFrame(realSeconds, realSeconds); }
    // Starts a new frame after `realSeconds` of real time of which only `deltaSeconds` count as
    // the frame's step (the frame time of what moves): after the loop has slept with nothing
    // moving, what starts to move starts from its first step. The clocks advance by the whole.
    void BeginFrame(double realSeconds, double deltaSeconds) {
        ++frameCount_;
        unscaledDeltaTime_ = deltaSeconds;
        deltaTime_ = deltaSeconds * timeScale_;
        realTime_ += realSeconds;
        time_ += realSeconds * timeScale_;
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

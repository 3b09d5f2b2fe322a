#pragma once

#include <memory>

#include "core/Singleton.h"
#include "engine/loop/Task.h"
#include "engine/render/Draw.h"

// Keeps an off-screen capture target the size of the screen, which its camera (the drawing of
// the world into it, while switched on) fills each frame; a capture request marks the frame.
class ScreenShotMaker : public Singleton<ScreenShotMaker> {
  public:
    bool captureNow = false;  // a capture request is pending

    // Starts a capture request unless one is pending; it ends at the end of the frame.
    void CaptureScreenshot();
    // The capture target; none when it could not be made.
    engine::render::OffscreenTarget* GetScrenshot() const { return texture_.get(); }
    // The capture's width over its height; 0 without a target.
    float GetRatio() const;
    // Switches the camera: while on, the world is drawn into the target every frame.
    void EnableCamera(bool enable);
    bool CameraEnabled() const { return cameraOn_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Task EndCapture();
    std::unique_ptr<engine::render::OffscreenTarget> texture_;
    bool cameraOn_ = false;
};

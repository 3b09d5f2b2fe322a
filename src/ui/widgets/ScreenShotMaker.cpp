/*
 * Makes the off-screen target on waking and attaches it to the frames or detaches it on request.
 * The capture request is separate: a flag raised at once and cleared by a coroutine at the end of
 * the frame.
 */
#include "ui/widgets/ScreenShotMaker.h"

#include "engine/log/Log.h"

void ScreenShotMaker::Awake() {
    // A target made before is released; the new one takes the screen's size.
    texture_.reset();
    texture_ = std::make_unique<engine::render::OffscreenTarget>(world());
    if (!texture_->ok()) {
        engine::Log::Error("no capture target for the screenshots");
        texture_.reset();
    }
}

void ScreenShotMaker::OnDestroy() {
    EnableCamera(false);
}

void ScreenShotMaker::CaptureScreenshot() {
    if (captureNow) return;
    captureNow = true;
    StartCoroutine(EndCapture(), "EndCapture");
}

engine::Task ScreenShotMaker::EndCapture() {
    co_await engine::EndOfFrame();
    captureNow = false;
}

float ScreenShotMaker::GetRatio() const {
    if (!texture_ || texture_->height() == 0) return 0;
    return static_cast<float>(texture_->width()) / static_cast<float>(texture_->height());
}

void ScreenShotMaker::EnableCamera(bool enable) {
    // A repeated value stops here, so attaching and detaching alternate; without a target the
    // stored flag keeps its value.
    if (!texture_ || enable == cameraOn_) return;
    cameraOn_ = enable;
    if (enable)
        texture_->AttachToFrames();
    else
        texture_->DetachFromFrames();
}

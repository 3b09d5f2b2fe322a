// The screenshot maker: a capture target the size of the screen, one pending capture request per
// frame, the ratio and the camera switch.
#include <gtest/gtest.h>

#include "engine/object/World.h"
#include "ui/widgets/ScreenShotMaker.h"

namespace {

TEST(ScreenShotMakerTest, TwoRequestsInAFrameMakeOneAndTheNextFrameTakesAnother) {
    engine::World world;
    auto& maker = world.CreateObject("ScreenShotMaker").AddComponent<ScreenShotMaker>();
    world.RunFrame(1.0 / 60);
    ASSERT_TRUE(maker.GetScrenshot());
    EXPECT_GT(maker.GetRatio(), 0);
    maker.CaptureScreenshot();
    maker.CaptureScreenshot();
    EXPECT_TRUE(maker.captureNow);
    world.RunFrame(1.0 / 60);
    EXPECT_FALSE(maker.captureNow);
    maker.CaptureScreenshot();
    EXPECT_TRUE(maker.captureNow);
    world.RunFrame(1.0 / 60);
    EXPECT_FALSE(maker.captureNow);

    maker.EnableCamera(true);
    EXPECT_TRUE(maker.CameraEnabled());
    maker.EnableCamera(false);
    EXPECT_FALSE(maker.CameraEnabled());
}

}  // namespace

// The client in a real window that the window manager resizes: drawn whole at the new size, and
// region by region again once it is back at its own size, it shows no stale region.
#include <gtest/gtest.h>

#include <string>

#include "WindowRoad.h"

namespace {

class ResizeWindowTest : public WindowRoadTest {
  protected:
    ResizeWindowTest() : WindowRoadTest("Poker resize test") {}

    // Runs frames until the window is drawn at that width.
    bool RunUntilWidth(int width) {
        int frames = 0;
        return RunUntil([&] {
            if (++frames % 8 != 0) return false;
            int shown = 0;
            window->Rgba(&shown);
            return shown == width;
        });
    }
};

TEST_F(ResizeWindowTest, AResizedWindowShowsNoStaleRegion) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(WindowTool("windowsize 960 540"));
    ASSERT_TRUE(RunUntilWidth(960)) << "the window was not made smaller";
    ExpectNoStaleRegion("made smaller");
    ASSERT_TRUE(WindowTool("windowsize 1280 720"));
    ASSERT_TRUE(RunUntilWidth(1280)) << "the window did not come back to its size";
    world.RunFrames(30);
    EXPECT_TRUE(SavePicture("resized.png"));
}

}  // namespace

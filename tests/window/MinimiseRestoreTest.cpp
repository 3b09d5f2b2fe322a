// The client in a real window: minimising it pauses the components (the realtime channel closes,
// the client goes to sleep) and restoring it resumes them (the login road runs again to the start
// screen). The window is minimised and brought back by the window manager, asked by xdotool as a
// desktop's task bar would; the restored screen is saved as a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "WindowRoad.h"
#include "application/ApplicationManager.h"
#include "core/Provider.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "net/SocketIOManager.h"

namespace {

// What the engine reports to every component, in order: "pause", "resume", "focus", "blur".
struct NotificationRecorder : engine::Component {
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
};

class MinimiseRestoreTest : public WindowRoadTest {
  protected:
    MinimiseRestoreTest() : WindowRoadTest("Poker window test") {}

    static bool ChannelOpen() {
        return Provider::Instance() && Provider::Instance()->SocketIOManager()->HasConnection();
    }
};

TEST_F(MinimiseRestoreTest, MinimisingPausesAndRestoringResumesThroughTheRealWindow) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil([] { return StartScreenFilled() && ChannelOpen(); })) << log.All();
    ASSERT_EQ(Application()->currentState, CurrentState::Play);
    auto& recorder =
        world.CreateObject("NotificationRecorder").AddComponent<NotificationRecorder>();
    auto paused = [&] {
        return std::find(recorder.seen.begin(), recorder.seen.end(), "pause") !=
               recorder.seen.end();
    };
    auto resumed = [&] {
        return std::find(recorder.seen.begin(), recorder.seen.end(), "resume") !=
               recorder.seen.end();
    };

    ASSERT_NE(engine::Prefs::Get().GetInt("FirebaseInit"), 1);
    ASSERT_TRUE(WindowTool("windowminimize"));
    ASSERT_TRUE(RunUntil(paused)) << "no pause reported";
    EXPECT_EQ(Application()->currentState, CurrentState::Sleep);
    EXPECT_TRUE(RunUntil([] { return !ChannelOpen(); })) << "the channel stays open";
    EXPECT_EQ(engine::Prefs::Get().GetInt("FirebaseInit"), 1) << "the pause marks the next start";
    EXPECT_FALSE(resumed()) << "nothing resumes while the window is minimised";

    ASSERT_TRUE(WindowTool("windowactivate"));
    ASSERT_TRUE(RunUntil(resumed)) << "no resume reported";
    EXPECT_NE(Application()->currentState, CurrentState::Sleep) << "the application woke up";
    ASSERT_TRUE(RunUntil([] {
        return Application()->currentState == CurrentState::Play && StartScreenFilled() &&
               ChannelOpen();
    })) << "the road did not run again to the start screen\n"
        << log.All();
    const std::vector<std::string> order(recorder.seen.begin(), recorder.seen.end());
    const auto pause = std::find(order.begin(), order.end(), "pause");
    const auto resume = std::find(order.begin(), order.end(), "resume");
    EXPECT_LT(pause, resume);
    EXPECT_EQ(std::count(order.begin(), order.end(), "pause"), 1) << "each change is reported once";

    if (const char* shot = std::getenv("POKER_WINDOW_SHOT")) {
        world.RunFrames(2);
        EXPECT_TRUE(window->SavePng(shot));
    }
}

}  // namespace

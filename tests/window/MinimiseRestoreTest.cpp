// The client in a real window: minimising it pauses the components (the realtime channel closes,
// the client goes to sleep) and restoring it resumes them (the login road runs again to the start
// screen). The window is minimised and brought back by the window manager, asked by xdotool as a
// desktop's task bar would; the restored screen is saved as a picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "application/ApplicationManager.h"
#include "core/Provider.h"
#include "engine/object/World.h"
#include "engine/render/Draw.h"
#include "engine/ui/UiSystem.h"
#include "net/SocketIOManager.h"
#include "support/ClientRoad.h"

namespace {

using namespace std::chrono_literals;

// What the engine reports to every component, in order: "pause", "resume", "focus", "blur".
struct NotificationRecorder : engine::Component {
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
};

class MinimiseRestoreTest : public testsupport::ClientRoadTest {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display || !std::getenv("POKER_WINDOW_MANAGER"))
            GTEST_SKIP() << "needs a display with a window manager (with-window-manager.sh)";
        ClientRoadTest::SetUp();
        StoreGuestLogin();
        window = std::make_unique<engine::render::Window>(world, ui, title, 1280, 720);
        ASSERT_TRUE(window->ok()) << log.All();
    }
    void TearDown() override {
        window.reset();
        ClientRoadTest::TearDown();
    }

    // Asks the window manager, through xdotool, to do `action` to this test's window.
    bool WindowTool(const std::string& action) const {
        const std::string command =
            "xdotool search --sync --name '^" + title + "$' " + action + " >/dev/null";
        return std::system(command.c_str()) == 0;
    }

    static bool ChannelOpen() {
        return Provider::Instance() && Provider::Instance()->SocketIOManager()->HasConnection();
    }

    const std::string title = "Poker window test " + std::to_string(::getpid());
    engine::ui::UiSystem ui{world};
    std::unique_ptr<engine::render::Window> window;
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

    ASSERT_TRUE(WindowTool("windowminimize"));
    ASSERT_TRUE(RunUntil(paused, 10s)) << "no pause reported";
    EXPECT_EQ(Application()->currentState, CurrentState::Sleep);
    EXPECT_TRUE(RunUntil([] { return !ChannelOpen(); }, 10s)) << "the channel stays open";
    EXPECT_TRUE(log.Contains("OnApplicationPause: True"));
    EXPECT_FALSE(resumed()) << "nothing resumes while the window is minimised";

    ASSERT_TRUE(WindowTool("windowactivate"));
    ASSERT_TRUE(RunUntil(resumed, 10s)) << "no resume reported";
    EXPECT_TRUE(log.Contains("OnApplicationPause: False"));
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

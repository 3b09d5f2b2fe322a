// The table's button bar in a real window: the guest joins a table that computer players fill,
// clicks JOIN LIST with the mouse, and the bar shows LEAVE LIST with the waiting count and his
// place beside it; what the window shows is saved as a picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Provider.h"
#include "engine/render/Draw.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "net/ConnectionManager.h"
#include "support/ClientRoad.h"
#include "table/RightUIController.h"
#include "table/RoomButtonsController.h"
#include "table/RoomGameManager.h"
#include "table/WaitingPositionUpdater.h"

namespace {

namespace fs = std::filesystem;
using State = RightUIController::State;

class TableBarWindowTest : public testsupport::ClientRoadTest {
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

    // A click of the real mouse on the middle of an object, through the window system (the
    // logical screen's y axis points up, the window's down).
    bool Click(engine::GameObject& object) {
        const auto* rect = object.GetComponent<engine::ui::RectTransform>();
        if (!rect) return false;
        const engine::ui::Rect area = rect->WorldRect();
        const int x = static_cast<int>(area.x + area.width / 2);
        const int y = 720 - static_cast<int>(area.y + area.height / 2);
        const std::string command = "xdotool search --sync --name '^" + title +
                                    "$' mousemove --window %1 " + std::to_string(x) + " " +
                                    std::to_string(y) + " click 1 >/dev/null";
        return std::system(command.c_str()) == 0;
    }

    static bool BarIn(State state) {
        const RightUIController* right = RightUIController::Instance();
        const RoomButtonsController* bar = RoomButtonsController::Instance();
        return right && bar && bar->isActive() && right->state == state;
    }

    const std::string title = "Poker table bar test " + std::to_string(::getpid());
    engine::ui::UiSystem ui{world};
    std::unique_ptr<engine::render::Window> window;
};

TEST_F(TableBarWindowTest, AClickOnJoinListPutsThePlayerOnTheWaitingList) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    Provider::Instance()->ConnectionManager()->GetJoinRoom("106", "", "poker");
    ASSERT_TRUE(RunUntil([] {
        const RoomGameManager* table = RoomGameManager::Instance();
        return table && table->roomIsInit && BarIn(State::WaitList);
    })) << log.All();
    world.RunFrames(30);  // the seats' photos and the dealt cards settle

    RoomButtonsController& bar = *RoomButtonsController::Instance();
    RoomButton* join = bar.roomButton[static_cast<std::size_t>(RoomButtonName::JoinWL)].Get();
    ASSERT_NE(join, nullptr);
    ASSERT_TRUE(Click(join->gameObject()));
    ASSERT_TRUE(RunUntil([] { return BarIn(State::InWaitList); })) << log.All();
    world.RunFrames(3);
    EXPECT_TRUE(bar.IsShown(RoomButtonName::LeaveWL));
    EXPECT_FALSE(bar.IsShown(RoomButtonName::JoinWL));
    EXPECT_EQ(WaitingPositionUpdater::Instance()->yourPosition->text, "YOUR POSITION: 1");

    const char* binary = std::getenv("POKER_BINARY_DIR");
    const fs::path shot = fs::path(binary ? binary : ".") / "tests" / "window" / "table-bar.png";
    fs::create_directories(shot.parent_path());
    window->Draw();
    EXPECT_TRUE(window->SavePng(shot)) << shot;
}

}  // namespace

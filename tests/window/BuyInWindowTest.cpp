// The buy-in window at the dealer's table in a real window: the guest joins a cash table, taps a
// free seat's SIT button with the mouse and the buy-in window opens over the table at the top of
// the room's range; what the window shows is saved as a picture.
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
#include "table/RoomGameManager.h"
#include "table/SitDownController.h"
#include "table/UserViewController.h"

namespace {

namespace fs = std::filesystem;

class BuyInWindowTest : public testsupport::ClientRoadTest {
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

    const std::string title = "Poker buy-in test " + std::to_string(::getpid());
    engine::ui::UiSystem ui{world};
    std::unique_ptr<engine::render::Window> window;
};

TEST_F(BuyInWindowTest, ATapOnAFreeSeatOpensTheBuyInOverTheTable) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();  // a promotion would cover the free seat
    Provider::Instance()->ConnectionManager()->GetJoinRoom("101", "", "poker");
    ASSERT_TRUE(RunUntil([] {
        RoomGameManager* table = RoomGameManager::Instance();
        return table && table->roomIsInit;
    })) << log.All();
    world.RunFrames(30);  // the seats' photos and the dealt cards settle

    engine::GameObject* sit = nullptr;
    for (SitDown* control : world.FindObjectsOfType<SitDown>())
        if (control->controller && control->controller->userId == 0) sit = &control->gameObject();
    ASSERT_NE(sit, nullptr) << "the table has a free seat";
    ASSERT_TRUE(Click(*sit));
    ASSERT_TRUE(RunUntil([&] { return world.FindObjectOfType<SitDownController>() != nullptr; }))
        << log.All();
    world.RunFrames(3);
    const SitDownController& buyIn = *world.FindObjectOfType<SitDownController>();
    EXPECT_EQ(buyIn.rate, Decimal(2000));
    EXPECT_EQ(buyIn.textBallanse->text, "$ 25,000");

    const char* binary = std::getenv("POKER_BINARY_DIR");
    const fs::path shot = fs::path(binary ? binary : ".") / "tests" / "window" / "table-buyin.png";
    fs::create_directories(shot.parent_path());
    window->Draw();
    EXPECT_TRUE(window->SavePng(shot)) << shot;
}

}  // namespace

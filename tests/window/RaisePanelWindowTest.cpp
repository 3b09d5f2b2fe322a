// The raise panel at the dealer's heads-up table in a real window: the seated guest, on his turn,
// clicks the action row's Raise with the mouse; the raise panel takes the row's place, a click
// along its slider sets the amount on whole steps, and what the window shows is saved as a
// picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "application/ApplicationManager.h"
#include "engine/object/World.h"
#include "engine/render/Draw.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/ClientRoad.h"
#include "table/RoomGameManager.h"
#include "table/SliderDataController.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class RaisePanelWindowTest : public testsupport::ClientRoadTest {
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

    // A click of the real mouse at a point of the logical screen, through the window system (the
    // logical screen's y axis points up, the window's down).
    bool ClickAt(float x, float y) const {
        const std::string command =
            "xdotool search --sync --name '^" + title + "$' mousemove --window %1 " +
            std::to_string(static_cast<int>(x)) + " " + std::to_string(720 - static_cast<int>(y)) +
            " click 1 >/dev/null";
        return std::system(command.c_str()) == 0;
    }
    // A click on the middle of an object.
    bool Click(engine::GameObject& object) const {
        const engine::ui::Rect area = engine::ui::RectOf(object)->WorldRect();
        return ClickAt(area.x + area.width / 2, area.y + area.height / 2);
    }

    const std::string title = "Poker raise test " + std::to_string(::getpid());
    engine::ui::UiSystem ui{world};
    std::unique_ptr<engine::render::Window> window;
};

TEST_F(RaisePanelWindowTest, TheRaisePanelOpensInTheRowAndItsSliderSetsTheAmount) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    // The heads-up table, seated with 1,000 chips; a big blind of 50.
    Application()->PutInRoom("103", Decimal(1000), "", "poker");
    const auto raiseOffered = [] {
        RoomGameManager* table = RoomGameManager::Instance();
        return table && table->userMove && table->Rase && table->Rase->activeInHierarchy();
    };
    ASSERT_TRUE(RunUntil(raiseOffered, 60s)) << log.All();
    RoomGameManager& table = *RoomGameManager::Instance();
    ASSERT_TRUE(Click(*table.Rase));
    SliderDataController& amount = *SliderDataController::Instance();
    ASSERT_TRUE(RunUntil([&] { return amount.raseSlider->gameObject().activeInHierarchy(); }))
        << log.All();
    EXPECT_FALSE(table.Rase->activeSelf()) << "the row gave way to the panel";

    // A click at two fifths of the slider.
    engine::GameObject& slider = amount.raseSlider->gameObject();
    const engine::ui::Rect track = engine::ui::RectOf(slider)->WorldRect();
    ASSERT_TRUE(ClickAt(track.x + track.width * 0.4f, track.y + track.height / 2));
    ASSERT_TRUE(RunUntil([&] { return amount.amount > amount.minAmount; })) << log.All();
    world.RunFrames(3);
    EXPECT_LT(amount.amount, amount.maxAmount);
    EXPECT_EQ(amount.amount, (amount.amount / Decimal(25)).Truncate() * Decimal(25));
    EXPECT_EQ(amount.meshRase->text.rfind(amount.amount.ToString(), 0), 0u)
        << amount.meshRase->text;

    const char* binary = std::getenv("POKER_BINARY_DIR");
    const fs::path shot = fs::path(binary ? binary : ".") / "tests" / "window" / "table-raise.png";
    fs::create_directories(shot.parent_path());
    window->Draw();
    EXPECT_TRUE(window->SavePng(shot)) << shot;
}

}  // namespace

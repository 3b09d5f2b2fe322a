// The lobby's own windows in a real window, with the mouse: the guest opens the Texas lobby, opens
// the create-room popup with CREATE ROOM and steps its choices, closes it, opens the menu panel
// with MENU and closes it with BACK; then a Spin'n'Go start's prize spinner turns to the prize
// drawn and goes. What the window shows is saved as pictures.
#include <gtest/gtest.h>

#include <string>

#include "WindowRoad.h"
#include "application/ApplicationManager.h"
#include "engine/ui/Text.h"
#include "lobby/CreateRoomController.h"
#include "lobby/SpinnerController.h"
#include "ui/PopupViewManager.h"
#include "ui/screens/MenuButtonController.h"

namespace {

class LobbyMenusWindowTest : public WindowRoadTest {
  protected:
    LobbyMenusWindowTest() : WindowRoadTest("Poker lobby menus test") {}

    static std::string Opened() {
        const engine::GameObject* popup = PopupViewManager::Instance()->GetOpenedPopup();
        return popup ? popup->name() : std::string();
    }
};

TEST_F(LobbyMenusWindowTest, TheCreateRoomPopupTheMenuPanelAndThePrizeSpinner) {
    ASSERT_TRUE(OpenTheTexasLobby()) << log.All();

    // CREATE ROOM, then two steps up the blinds and one down the seats.
    ASSERT_TRUE(ClickOn("Lobby/TopBar/Create"));
    ASSERT_TRUE(RunUntil([] { return Opened() == "CreateRoom"; })) << log.All();
    auto* form = world.FindObjectOfType<lobby::CreateRoomController>();
    ASSERT_TRUE(form);
    ASSERT_TRUE(RunUntil([&] { return !form->smallBets->text.empty(); }));
    for (const char* step : {"CreateRoom/Panel/BlindsRight", "CreateRoom/Panel/BlindsRight",
                             "CreateRoom/Panel/SeatsLeft"}) {
        const std::string before = form->smallBets->text + form->playerCount->text;
        ASSERT_TRUE(ClickOn(step));
        ASSERT_TRUE(RunUntil([&] {
            return form->smallBets->text + form->playerCount->text != before;
        })) << step;
    }
    EXPECT_EQ(form->playerCount->text, "4");
    form->roomName->SetText("Friday night");
    world.RunFrames(3);
    EXPECT_TRUE(SavePicture("create-room.png"));
    ASSERT_TRUE(ClickOn("CreateRoom/Panel/Close"));
    ASSERT_TRUE(RunUntil([] { return Opened().empty(); })) << log.All();

    // MENU opens the panel; BACK closes it.
    ASSERT_TRUE(OpenTheGameMenu()) << log.All();
    world.RunFrames(3);
    EXPECT_TRUE(SavePicture("menu-panel.png"));
    ASSERT_TRUE(ClickOn("MenuPanel/Panel/Back"));
    ASSERT_TRUE(RunUntil([] { return !MenuButtonController::Instance()->isActive; }));

    // A Spin'n'Go start's spinner: the reels spin and stop on the prize drawn.
    PopupViewManager::Instance()->ShowSpinner(R"(["1000","1500","2500","5000"])", "2500");
    engine::Ref<lobby::SpinnerController> spinner;
    ASSERT_TRUE(RunUntil([&] {
        for (auto* found : world.FindObjectsOfType<lobby::SpinnerController>())
            if (found->gameObject().activeInHierarchy()) spinner = found;
        return static_cast<bool>(spinner);
    }));
    const auto stopped = [&] {
        if (!spinner) return false;
        for (const auto& reel : spinner->elements)
            if (reel->Shown() != "2500") return false;
        return true;
    };
    ASSERT_TRUE(RunUntil(stopped)) << log.All();
    EXPECT_TRUE(SavePicture("spinner.png"));
    EXPECT_TRUE(RunUntil([&] { return !spinner; })) << "the spinner goes";
}

}  // namespace

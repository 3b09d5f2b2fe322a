// The pre-selection boxes at the dealer's heads-up table in a real window: while the computer
// player is to act (held by the dealer's control hook), the seated guest ticks "check/fold" with
// the mouse where the waiting panel draws it; what the window shows is saved as a picture.
#include <gtest/gtest.h>

#include <string>

#include "WindowRoad.h"
#include "application/ApplicationManager.h"
#include "engine/object/World.h"
#include "engine/ui/Toggle.h"
#include "support/ControlHooks.h"
#include "table/CheckBoxController.h"
#include "table/RoomGameManager.h"

namespace {

class PreSelectionWindowTest : public WindowRoadTest {
  protected:
    PreSelectionWindowTest() : WindowRoadTest("Poker pre-selection test") {}
};

TEST_F(PreSelectionWindowTest, CheckFoldIsTickedWithTheMouseWhileTheOtherPlayerActs) {
    ASSERT_EQ(testsupport::AskHook(server.Port(), "POST", "/__control/bots?room=103&idle=1").status,
              200);
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    Application()->PutInRoom("103", Decimal(1000), "", "poker");
    // The first hand: the computer player, on the button, is to act and waits.
    ASSERT_TRUE(RunUntil([] {
        RoomGameManager* table = RoomGameManager::Instance();
        return table && table->isEnableWaitUI();
    })) << log.All();
    CheckBoxController& boxes = *CheckBoxController::Instance();
    engine::ui::Toggle* checkFold = nullptr;
    for (const engine::Ref<engine::ui::Toggle>& box : boxes.boxes) {
        const auto* button = box ? box->gameObject().GetComponent<CheckBoxButton>() : nullptr;
        if (button && button->state == CheckBoxState::ChkFd) checkFold = box.Get();
    }
    ASSERT_NE(checkFold, nullptr);
    ASSERT_TRUE(Click(checkFold->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return boxes.checkBoxState == CheckBoxState::ChkFd; })) << log.All();
    world.RunFrames(3);
    EXPECT_TRUE(checkFold->isOn());
    EXPECT_TRUE(checkFold->checkmark && checkFold->checkmark->activeInHierarchy());

    EXPECT_TRUE(SavePicture("table-preselection.png"));
}

}  // namespace

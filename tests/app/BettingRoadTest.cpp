// At the development server's heads-up table, on the client's own scenes over loopback, headless:
// a guest sits down and, on his turns, raises with the slider, calls and folds by tapping the
// action panel's buttons where they are drawn; the dealer takes each of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "application/ApplicationManager.h"
#include "engine/object/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/SeatedRoad.h"
#include "table/RoomGameManager.h"
#include "table/SliderDataController.h"

namespace {

// The server's shuffles and computer players repeat run to run.
class BettingRoadTest : public testsupport::SeatedRoadTest {
  protected:
    BettingRoadTest() : SeatedRoadTest({"--seed", "3"}) {}
};

TEST_F(BettingRoadTest, ThePlayerRaisesWithTheSliderCallsAndFolds) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    CountOwnTurns();
    Provider::Instance()->ApplicationManager()->PutInRoom(kHeadsUpRoom, Decimal(1000), "", "poker");
    ASSERT_TRUE(RunUntil([] { return Table() && Table()->playerController; })) << log.All();

    bool raised = false, called = false, folded = false;
    int turns = 0;
    while (!folded) {
        ASSERT_LT(++turns, 30) << log.All();
        ASSERT_TRUE(WaitForOwnTurn()) << log.All();
        RoomGameManager& table = *Table();
        if (!raised && Shown(table.Raise)) {
            Tap(*table.Raise);
            SliderDataController& amount = *SliderDataController::Instance();
            ASSERT_TRUE(amount.raiseSlider && amount.raiseSlider->gameObject().activeInHierarchy())
                << "the raise panel is open";
            // Half way along the slider, on whole steps of half the big blind.
            engine::ui::Slider& slider = *amount.raiseSlider;
            const engine::ui::Rect track = engine::ui::RectOf(slider.gameObject())->WorldRect();
            const engine::ui::Vec2 middle{track.x + track.width / 2, track.y + track.height / 2};
            ui.input().QueuePointerDown(middle);
            ui.input().QueuePointerUp(middle);
            world.RunFrames(2);
            EXPECT_GT(amount.amount, amount.minAmount);
            EXPECT_LT(amount.amount, amount.maxAmount);
            EXPECT_EQ(amount.amount, (amount.amount / Decimal(25)).Truncate() * Decimal(25));
            EXPECT_EQ(amount.meshRaise->text.rfind(amount.amount.ToString(), 0), 0u)
                << amount.meshRaise->text;
            engine::GameObject* send = slider.gameObject().parent()->FindChild("Raise");
            ASSERT_NE(send, nullptr);
            ASSERT_TRUE(TapAndAnswered(*send, "/poker/game/raise")) << log.All();
            raised = true;
        } else if (raised && !called && Shown(table.Call)) {
            ASSERT_TRUE(TapAndAnswered(*table.Call, "/poker/game/call")) << log.All();
            called = true;
        } else if (raised && called && Shown(table.Fold)) {
            ASSERT_TRUE(TapAndAnswered(*table.Fold, "/poker/game/fold")) << log.All();
            folded = true;
        } else if (Shown(table.Check)) {
            ASSERT_TRUE(TapAndAnswered(*table.Check, "/poker/game/check")) << log.All();
        } else if (Shown(table.Call)) {
            ASSERT_TRUE(TapAndAnswered(*table.Call, "/poker/game/call")) << log.All();
        } else {
            ASSERT_TRUE(TapAndAnswered(*table.Fold, "/poker/game/fold")) << log.All();
        }
    }
    EXPECT_EQ(Refusals(), std::vector<std::string>{});
}

}  // namespace

// The daily bonus in a real window: the guest's sign-in brings the bonus of a third day in a
// row, its window shows the breakdown and moves the day strip, and the player closes it with the
// mouse. What the window shows is saved as a picture.
#include <gtest/gtest.h>

#include "WindowRoad.h"
#include "application/ApplicationManager.h"
#include "economy/DailyBonus.h"
#include "ui/PopupViewManager.h"

namespace {

class DailyBonusWindowTest : public WindowRoadTest {
  protected:
    DailyBonusWindowTest() : WindowRoadTest("Poker daily bonus test", {"--daily-bonus", "on"}) {}

    static std::string Current() {
        const engine::GameObject* popup = PopupViewManager::Instance()->GetOpenedPopup();
        return popup ? popup->name() : std::string();
    }
    static DailyBonus* Window() {
        return engine::World::Current().FindObjectOfType<DailyBonus>();
    }
};

TEST_F(DailyBonusWindowTest, TheGuestSeesTheBreakdownOfHisDailyBonusAndClosesIt) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    // The promotions come over the bonus a moment after the start screen: closed first.
    ASSERT_TRUE(RunUntil([] { return Application() && Application()->specialWasOpened; }))
        << log.All();
    world.RunFrames(2);
    for (int closed = 0; closed < kMostPopups && Current() != "DailyBonus"; ++closed) {
        PopupViewManager::Instance()->ClosePopup();
        world.RunFrames(2);
    }
    ASSERT_EQ(Current(), "DailyBonus");
    ASSERT_TRUE(RunUntil([] { return Window() && Window()->daySlider->value() == 0.5f; }))
        << "the third day's stretch of the strip";
    world.RunFrames(3);
    DailyBonus& window = *Window();
    EXPECT_EQ(window.dailyTotal->text, "4,5K");
    EXPECT_EQ(window.baseDailyChips->count->text, "1,5K");
    EXPECT_EQ(window.friendsDailyBonus->count->text, "1K");
    EXPECT_EQ(window.vipBonus->count->text, "0");
    EXPECT_EQ(window.xpBonus->text, "50");
    EXPECT_TRUE(SavePicture("daily-bonus.png"));

    ASSERT_TRUE(Click(At("DailyBonus/Panel/Close")));
    EXPECT_TRUE(RunUntil([] { return Window() == nullptr; })) << log.All();
}

}  // namespace

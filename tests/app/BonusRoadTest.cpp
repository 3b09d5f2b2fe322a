// The daily bonus and the time bonus on the client's own scenes over loopback against the
// development server: the daily bonus the sign-in brought is shown once, and a time bonus due in
// 3 s is collected by the start screen's count-down by itself, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "application/ApplicationManager.h"
#include "core/holders/PlayerHolder.h"
#include "economy/DailyBonus.h"
#include "economy/TimeBonus.h"
#include "support/ClientRoad.h"
#include "support/ControlHooks.h"

namespace {

class BonusRoadTest : public testsupport::ClientRoadTest {
  protected:
    BonusRoadTest() : ClientRoadTest({"--daily-bonus", "on"}) {}

    // How many times the screen's data came in: each opens the popups it brings.
    std::size_t DataIn() const {
        const auto lines = log.lines();
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const auto& l) {
            return l.find("the screen's data is in") != std::string::npos;
        }));
    }
    int Collects() const {
        return std::stoi(testsupport::AskHook(server.Port(), "POST", "/__control/bonus/collects").body);
    }
    // Runs frames until the server has counted that many collects; it is asked every few frames.
    bool RunUntilCollected(int count) {
        int frames = 0;
        return RunUntil([&] { return ++frames % 8 == 0 && Collects() >= count; });
    }
};

TEST_F(BonusRoadTest, TheDailyBonusOfTheSignInIsShownOnce) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(RunUntil([&] {
        const DailyBonus* window = world.FindObjectOfType<DailyBonus>(true);
        return window && window->dailyBonusExist;
    })) << log.All();
    const DailyBonus& window = *world.FindObjectOfType<DailyBonus>(true);
    EXPECT_EQ(window.dailyTotal->text, "4,5K");
    EXPECT_EQ(window.daysInRowBonus->count->text, "2K");
    EXPECT_EQ(window.vipBonus->count->text, "0");
    ASSERT_TRUE(ClosePromotions()) << log.All();
    EXPECT_EQ(world.FindObjectOfType<DailyBonus>(true), nullptr) << "closed with the others";

    // To the lobby and back: the start screen's data comes in again, without a bonus.
    const std::size_t before = DataIn();
    Application()->SetLobby("texas");
    ASSERT_TRUE(RunUntil([&] { return DataIn() > before; })) << log.All();
    Application()->GoToStartScreen();
    ASSERT_TRUE(RunUntil([&] { return DataIn() > before + 1 && StartScreenFilled(); }))
        << log.All();
    world.RunFrames(3);
    EXPECT_EQ(world.FindObjectOfType<DailyBonus>(true), nullptr) << "shown once";
}

TEST_F(BonusRoadTest, ATimeBonusDueIn3SecondsIsCollectedByItselfOnce) {
    ASSERT_EQ(testsupport::AskHook(server.Port(), "POST", "/__control/bonus/time?seconds=3").status,
              200);
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_NE(world.FindObjectOfType<TimeBonusTimer>(), nullptr) << "the start screen counts down";
    const Decimal balance = PlayerHolder::Instance()->userInfo()->balance;
    ASSERT_TRUE(RunUntilCollected(1)) << log.All();
    ASSERT_TRUE(RunUntil([&] { return world.FindObjectOfType<GetTimeBonusPopUp>(true); }))
        << log.All();
    EXPECT_EQ(world.FindObjectOfType<GetTimeBonusPopUp>(true)->chips->text, "500 FREE CHIPS");
    EXPECT_EQ(PlayerHolder::Instance()->userInfo()->balance, balance + Decimal(500));
    // The next one is due in an hour: ten more seconds collect nothing more.
    world.RunFrames(600);
    EXPECT_EQ(Collects(), 1);
}

}  // namespace

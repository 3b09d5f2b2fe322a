// The time bonus's count-down: its digits, the one collection per due moment, and none once its
// screen has gone.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/holders/DirectoryHolder.h"
#include "economy/TimeBonus.h"
#include "engine/ui/Text.h"
#include "net/SignInFixture.h"

namespace {

// The bonus is due 3 s after this reply. With the 2 s wait that follows, a collect is expected
// about 5 s after it, and the run lengths below are chosen around that moment.
constexpr const char* kBonuses =
    R"({"success":true,"bonuses":{"time_bonus":{"ready":false,"seconds":3,"amount":500}}})";

class TimeBonusTimerTest : public nettest::SignInFixture {
  protected:
    void SetUp() override {
        SignInFixture::SetUp();
        SignedIn();
    }

    // A count-down object with its four digits, as the start screen carries it.
    TimeBonusTimer& AddTimer() {
        engine::GameObject& object = world.CreateObject("TimeBonus");
        // Kept so that a test can destroy the count-down later, as leaving its screen would.
        timerObject = engine::Ref<engine::GameObject>(&object);
        auto digit = [&](const char* name) {
            engine::GameObject& child = world.CreateObject(name);
            child.SetParent(&object);
            return engine::Ref<engine::ui::Text>(&child.AddComponent<engine::ui::Text>());
        };
        // The digits first, so that the timer's awake step finds them set.
        const auto lMin = digit("LMin"), rMin = digit("RMin"), lSec = digit("LSec"),
                   rSec = digit("RSec");
        // The object is inactive while the component is added, so the awake step waits for
        // SetActive(true), when the four digits have been assigned.
        object.SetActive(false);
        auto& timer = object.AddComponent<TimeBonusTimer>();
        timer.lMin = lMin;
        timer.rMin = rMin;
        timer.lSec = lSec;
        timer.rSec = rSec;
        object.SetActive(true);
        return timer;
    }
    // Looks at the newest request alone, so it has to be asked before anything else is sent.
    bool LastIsBonuses() const {
        return http.Last().url.find("/api/v1/users/details") != std::string::npos &&
               http.Last().url.find("list=bonuses") != std::string::npos;
    }
    // Counts over all requests sent since the test began, so the number never falls: an unchanged
    // count later means that no further collect went out.
    int Collects() const {
        int count = 0;
        for (const auto& sent : http.Sent())
            if (sent.url.find("/api/v1/users/collect") != std::string::npos) ++count;
        return count;
    }
    // Runs frames of a quarter second for that many seconds.
    void RunSeconds(double seconds) {
        // A quarter is exact in binary, so the sum does not drift: 2.5 s is ten frames.
        for (double run = 0; run < seconds; run += 0.25) Frame(0.25);
    }
    std::string Shown(const TimeBonusTimer& timer) const {
        return timer.lMin->text + timer.rMin->text + ":" + timer.lSec->text + timer.rSec->text;
    }

    engine::Ref<engine::GameObject> timerObject;
};

TEST(TimeBonusDigitsTest, MinutesAndSecondsOfTheTimeLeftHoursDropped) {
    // 3903 s is 1 h 5 min 3 s, shown as 5 and 3 without the hour. A fraction is cut off, so 9.7
    // shows 9, and a time already past shows zero.
    const std::pair<double, std::pair<int, int>> cases[] = {
        {125, {2, 5}}, {9, {0, 9}}, {9.7, {0, 9}}, {3903, {5, 3}}, {0, {0, 0}}, {-4, {0, 0}},
    };
    for (const auto& [left, shown] : cases)
        EXPECT_EQ(TimeBonusTimer::MinutesAndSeconds(left), shown) << left;
}

TEST_F(TimeBonusTimerTest, ASecondBonusReplyReplacesThePendingCollectInsteadOfAddingOne) {
    TimeBonusTimer& timer = AddTimer();
    ASSERT_TRUE(LastIsBonuses()) << "a new count-down asks for the bonuses";
    ReplyLast(kBonuses);
    EXPECT_EQ(Shown(timer), "00:02") << "a moment less than 3 s is left";
    // The second reply arrives while the first one's collect is still pending. If both stayed
    // scheduled, the counts below would reach 2.
    connection->GetUserTimeBonus();  // another screen asks again
    ReplyLast(kBonuses);
    // After 2.5 s about half a second is left, which shows as 00:00 although the bonus is not due
    // yet. The next 3 s pass the 5 s moment and bring the one collect; the last 10 s would reveal
    // a late second one.
    RunSeconds(2.5);
    EXPECT_EQ(Shown(timer), "00:00");
    EXPECT_EQ(Collects(), 0) << "the collect waits 2 s after the due moment";
    RunSeconds(3);
    EXPECT_EQ(Collects(), 1);
    RunSeconds(10);
    EXPECT_EQ(Collects(), 1);
}

TEST_F(TimeBonusTimerTest, LeavingTheScreenCancelsTheCollectAndANewScreenCountsDownAgain) {
    AddTimer();
    ReplyLast(kBonuses);
    RunSeconds(1);
    world.Destroy(*timerObject);
    Frame();
    // Twice the 5 s that the collect would have needed, so a collect that outlived the screen
    // would show.
    RunSeconds(10);
    EXPECT_EQ(Collects(), 0);
    // With the count-down gone nothing asks for the bonuses by itself, so the test sends the
    // request that the next reply answers.
    connection->GetUserTimeBonus();
    ReplyLast(kBonuses);
    RunSeconds(10);
    EXPECT_EQ(Collects(), 0) << "a reply with no count-down on screen starts none";

    AddTimer();
    ASSERT_TRUE(LastIsBonuses());
    ReplyLast(kBonuses);
    RunSeconds(6);
    EXPECT_EQ(Collects(), 1);
}

TEST_F(TimeBonusTimerTest, TheButtonCollectsOnlyWhenTheServerReportsTheBonusReady) {
    engine::GameObject& object = world.CreateObject("Collect");
    auto& button = object.AddComponent<TimeBonusButton>();
    // A reference into the user data held by the directory. Setting ready through it below is seen
    // by the button at its next click, without a new server reply.
    auto& bonus = DirectoryHolder::Instance()->userData->bonuses.emplace().time_bonus.emplace();
    button.Click();
    EXPECT_EQ(Collects(), 0);
    bonus.ready = true;
    button.Click();
    EXPECT_EQ(Collects(), 1);
}

}  // namespace

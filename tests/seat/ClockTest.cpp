/*
 * Drives the turn clock of one seat with simulated frames and checks its fill, its warning sounds,
 * its animation and the captions that take the place of the stack. Most tests follow one order:
 * set the turn's length, occupy the seat, switch the clock on with SetStaticWheel(true), then give
 * SetRadialTimer the seconds left. The fill is the elapsed share of the turn, so 10 s left of 30
 * gives 20/30. Whether the seat belongs to kOwnId decides whether warnings are expected.
 */
#include <algorithm>
#include <climits>
#include <numbers>
#include <string>
#include <vector>

#include "SeatFixture.h"
#include "engine/loop/WaitPlan.h"
#include "engine/ui/RectTransform.h"

namespace seat_test {
namespace {

using TurnClock = SeatFixture;

constexpr double kFrame = 1.0 / 60.0;

// With 10 s left of 30 the turn is already past its half, so the half warning is due at once and
// the five-second one about 5 s later.
TEST_F(TurnClock, ATurnEnteredLateStartsPartFullAndWarnsTheOwnPlayerAtHalfAndFiveSeconds) {
    SetTurnSeconds(30);
    Occupy(kOwnId, 100);
    seat->SetStaticWheel(true);
    seat->SetRadialTimer(10);
    world.RunFrames(1, kFrame);
    EXPECT_NEAR(seat->clock.timer->fillAmount, 20.0 / 30.0, 0.01);
    world.RunFrames(2, kFrame);
    EXPECT_EQ(Played(), std::vector<std::string>{"Qz_poker_SecondsHalf"});

    // Three frames make 0.05 s, so after this advance 4.85 s have gone and 5.15 s are left. The
    // next 0.3 s takes the clock to 4.85 s left, across the five-second mark.
    world.AdvanceSeconds(4.8, kFrame);
    EXPECT_EQ(Played().size(), 1u) << "more than five seconds are left";
    world.AdvanceSeconds(0.3, kFrame);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Qz_poker_SecondsHalf", "Qz_poker_SecondsLeft"}));
}

// The seat holds player 3, not kOwnId, so three turns that each pass their half and their last
// five seconds must play nothing.
TEST_F(TurnClock, AFullTurnStartsEmptyAndAnotherPlayersClockIsSilent) {
    SetTurnSeconds(20);
    Occupy(3, 100);
    // However long the table has been open (the clock's reference is kept in single precision).
    for (const double openFor : {0.0, 99.4, 5000.3}) {
        SCOPED_TRACE(openFor);
        // The waits add up in one world, so the last turn starts after more than 5100 s. The step
        // is 0.1 s because no clock runs here and frame-sized steps would only cost time.
        world.AdvanceSeconds(openFor, 0.1);
        seat->SetStaticWheel(true);
        seat->SetRadialTimer(20);
        world.RunFrames(1, kFrame);
        EXPECT_NEAR(seat->clock.timer->fillAmount, 0.0, 0.01);
        // 19.5 s of 20 is a fill of 0.975: well above the 0.9 checked, yet short of the end.
        world.AdvanceSeconds(19.5, kFrame);
        EXPECT_GT(seat->clock.timer->fillAmount, 0.9f);
        seat->SetStaticWheel(false);
    }
    EXPECT_TRUE(Played().empty());
}

// The clock's "Timer" animation is held at the clock's fill, and goes and comes with the clock.
TEST_F(TurnClock, TheTimerAnimationIsPosedAtTheFill) {
    SetTurnSeconds(30);
    Occupy(3, 100);
    auto& animation = seat->clock.timer->gameObject().AddComponent<ClockAnimation>();
    animation.clip = SeatClock::kTimerClip;
    animation.target = seat->clock.timer.Get();
    animation.startColor = {0, 1, 0, 1};
    animation.middleColor = {1, 1, 0, 1};
    animation.endColor = {1, 0, 0, 1};
    // The animation sits on the timer's own object, so hiding the clock hides it too, and the two
    // must be linked before the clock starts.
    seat->clock.timerAnimation = &animation;

    seat->SetStaticWheel(true);
    seat->SetRadialTimer(15);
    // 15 s left of 30 is the middle of the clip, where the colour is middleColor: red and green
    // are both 1.
    world.RunFrames(1, kFrame);
    EXPECT_NEAR(animation.time(), 0.5, 0.01);
    EXPECT_NEAR(seat->clock.timer->color.r, 1, 0.05);
    EXPECT_NEAR(seat->clock.timer->color.g, 1, 0.05);
    // 15 s and 12 s more make 27 of 30, hence 0.9. A straight blend from yellow at 0.5 to red at 1
    // leaves 0.2 of green there.
    world.AdvanceSeconds(12, kFrame);
    EXPECT_NEAR(animation.time(), 0.9, 0.01);
    EXPECT_EQ(seat->clock.timer->color, animation.PoseAt(animation.time()));
    EXPECT_LT(seat->clock.timer->color.g, 0.3f) << "red towards the end";

    seat->SetStaticWheel(false);
    EXPECT_FALSE(animation.gameObject().activeSelf());
    // Asking for an unknown clip must fail without moving the pose: the time stays at 0.9 and does
    // not jump to 0.2.
    EXPECT_FALSE(animation.Play("Spin", 0.2f)) << "no such clip";
    EXPECT_NEAR(animation.time(), 0.9, 0.01);
}

// A turn of 30 s moves the rim of a clock 140 units wide by a pixel about every 68 ms: the
// clock's task sleeps that long between its poses, and the loop with it, instead of asking for
// every frame.
TEST_F(TurnClock, TheClockPosesItselfWhenItsRimMovesAPixelNotEveryFrame) {
    SetTurnSeconds(30);
    Occupy(kOwnId, 100);
    world.AdvanceSeconds(3, kFrame);  // what the seat's arrival moves has settled
    seat->SetStaticWheel(true);
    seat->SetRadialTimer(30);
    const engine::ui::Rect area =
        seat->clock.timer->gameObject().GetComponent<engine::ui::RectTransform>()->WorldRect();
    // The rim is pi times the larger side, so at 140 units it is about 440 pixels long and 30 s /
    // 440 gives 0.068 s a pixel.
    const double step = 30.0 / (std::numbers::pi * std::max(area.width, area.height));
    // The checks below need several frames inside one step; with a shorter step the frame expected
    // to change nothing could hold a pose.
    ASSERT_GT(step, 3 * kFrame) << "the clock is drawn larger than the shipped one";

    world.RunFrames(1, kFrame);
    engine::WaitPlan plan;
    world.PlanWait(plan);
    EXPECT_FALSE(plan.Animating()) << plan.Timeout();
    // One frame of the step has already run, so about 0.068 - 0.017 = 0.051 s remain to sleep.
    EXPECT_NEAR(plan.Timeout(), step - kFrame, 0.002);

    const float before = seat->clock.timer->fillAmount;
    world.RunFrames(1, kFrame);
    // Only two frames, 0.033 s, have passed since the start, so the fill must be exactly equal,
    // not just near.
    EXPECT_EQ(seat->clock.timer->fillAmount, before) << "a frame that the clock does not wait for";
    world.AdvanceSeconds(step, kFrame);
    // By now about 0.10 s have passed, more than one step and less than two (0.136 s), so exactly
    // one pose has been added.
    EXPECT_NEAR(seat->clock.timer->fillAmount - before, step / 30.0, 0.2 * step / 30.0);
}

// A turn of 5 s has five seconds left from its first moment, yet that warning must wait for the
// half at 2.5 s and sound with it.
TEST_F(TurnClock, AShortTurnPlaysBothWarningsTogether) {
    SetTurnSeconds(5);
    Occupy(kOwnId, 100);
    seat->SetStaticWheel(true);
    seat->SetRadialTimer(5);
    world.AdvanceSeconds(2.4, kFrame);
    EXPECT_TRUE(Played().empty());
    world.AdvanceSeconds(0.2, kFrame);
    std::vector<std::string> played = Played();
    // Sorted because the order of two sounds that fall due together is not part of the rule.
    std::sort(played.begin(), played.end());
    EXPECT_EQ(played, (std::vector<std::string>{"Qz_poker_SecondsHalf", "Qz_poker_SecondsLeft"}));
}

// Running out does not hide the clock or stop it: the fill stays the same to the last bit until
// SetStaticWheel(false), which also clears moveTimer.
TEST_F(TurnClock, AClockThatRunsOutStaysFrozenUntilSwitchedOff) {
    SetTurnSeconds(10);
    Occupy(3, 100);
    seat->SetStaticWheel(true);
    seat->SetRadialTimer(10);
    world.AdvanceSeconds(10.5, kFrame);
    const float frozen = seat->clock.timer->fillAmount;
    EXPECT_GE(frozen, 0.99f);
    world.AdvanceSeconds(3, kFrame);
    EXPECT_EQ(seat->clock.timer->fillAmount, frozen);
    EXPECT_TRUE(seat->clock.timer->gameObject().activeSelf());
    seat->SetStaticWheel(false);
    EXPECT_FALSE(seat->clock.timer->gameObject().activeSelf());
    EXPECT_FALSE(seat->clock.moveTimer);
}

// At 3 s neither warning has come; the half is due at 15 s and the last five seconds at 25 s. The
// 30 s that follow pass both moments.
TEST_F(TurnClock, ActingInTimeSilencesTheWarningsStillDue) {
    SetTurnSeconds(30);
    Occupy(kOwnId, 100);
    seat->SetStaticWheel(true);
    seat->SetRadialTimer(30);
    world.AdvanceSeconds(3, kFrame);
    seat->SetStaticWheel(false);
    world.AdvanceSeconds(30, kFrame);
    EXPECT_TRUE(Played().empty());
}

TEST_F(TurnClock, SecondsLeftOutsideTheTurnAndAMissingTurnTimeAreBounded) {
    struct Case {
        int turn;
        int left;
        bool runs;
        double fill;
    };
    // INT_MIN is here because 30 - INT_MIN does not fit an int, so the seconds must be bounded
    // before they are subtracted.
    const std::vector<Case> cases = {
        {30, 45, true, 0.0},  // more than a whole turn: a whole turn
        {30, -8, true, 1.0},  // less than nothing: the clock is full
        {30, INT_MIN, true, 1.0},
        {0, 10, false, 0.0},  // no turn time: no clock (and no division by it)
        {-5, 10, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.turn) + "/" + std::to_string(c.left));
        SetTurnSeconds(c.turn);
        Occupy(3, 100);
        seat->SetStaticWheel(false);
        // Set back by hand: the cases without a turn time start no clock, and would otherwise show
        // the full 1.0 left by the case before them.
        seat->clock.timer->fillAmount = 0;
        seat->SetStaticWheel(true);
        seat->SetRadialTimer(c.left);
        world.RunFrames(1, kFrame);
        EXPECT_EQ(seat->clock.moveTimer, c.runs);
        EXPECT_NEAR(seat->clock.timer->fillAmount, c.fill, 0.01);
    }
}

TEST_F(TurnClock, ANewCaptionReplacesTheOldAndFadesOverItsOwnTime) {
    Occupy(3, 100);
    seat->ViewProgress("Bet");
    EXPECT_EQ(seat->clock.movingText->text, "Bet");
    EXPECT_FALSE(seat->stack.money->gameObject().activeSelf());
    world.AdvanceSeconds(1.0, kFrame);
    seat->ViewProgress("Fold");
    // This is 2.5 s after "Bet" but only 1.5 s after "Fold". A fade still running for the old
    // caption would have hidden the text by now.
    world.AdvanceSeconds(1.5, kFrame);
    EXPECT_TRUE(seat->clock.movingText->gameObject().activeSelf())
        << "the new caption fades from 1";
    EXPECT_EQ(seat->clock.movingText->text, "Fold");
    // 1.8 s after "Fold" the caption is gone and the stack is back in its place.
    world.AdvanceSeconds(0.3, kFrame);
    EXPECT_FALSE(seat->clock.movingText->gameObject().activeSelf());
    EXPECT_TRUE(seat->stack.money->gameObject().activeSelf());

    seat->ViewProgress("Winner");
    world.AdvanceSeconds(4.8, kFrame);
    EXPECT_TRUE(seat->clock.movingText->gameObject().activeSelf()) << "a winner caption lasts 5 s";
    world.AdvanceSeconds(0.4, kFrame);
    EXPECT_FALSE(seat->clock.movingText->gameObject().activeSelf());
    // With the sit-out marker on, the end of a caption must not bring the stack back.
    seat->afkState->SetActive(true);
    seat->ViewProgress("Fold");
    world.AdvanceSeconds(2, kFrame);
    EXPECT_FALSE(seat->clock.movingText->gameObject().activeSelf());
    EXPECT_FALSE(seat->stack.money->gameObject().activeSelf())
        << "no stack over the sit-out marker";
}

}  // namespace
}  // namespace seat_test

/*
 * Moves one 10 by 10 box with tweens through simulated game time, then checks where it stands and
 * which callbacks have run. A move is started first and the world advanced afterwards, so a check
 * sees the result of the frames run so far. The easing case calls the curve function directly and
 * needs no frames.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Tween.h"

using engine::GameObject;
using engine::ui::Ease;
using engine::ui::RectTransform;
using engine::ui::Tween;
using engine::ui::Vec2;

namespace {

class TweenTest : public uitest::UiFixture {
  protected:
    GameObject& chip = Box("chip", {0, 0, 10, 10});
    Vec2 Where() const { return chip.GetComponent<RectTransform>()->Position(); }
};

TEST_F(TweenTest, MovesOverGameTimeAndCallsBackOnceOnArrival) {
    int calls = 0;
    Vec2 seenAtCall;
    Tween::MoveTo(
        chip, {100, 50}, 0.5,
        [&] {
            ++calls;
            // Records the position from inside the callback, which proves that the chip is already
            // on its target when the callback runs.
            seenAtCall = Where();
        },
        Ease::Linear);
    // Half of the 0.5 s move: linear easing puts the chip at half of (100, 50), which is (50, 25).
    world.AdvanceSeconds(0.25, 0.05);
    EXPECT_NEAR(Where().x, 50, 1e-3);
    EXPECT_NEAR(Where().y, 25, 1e-3);
    EXPECT_EQ(calls, 0);
    world.AdvanceSeconds(1.0, 0.05);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenAtCall, (Vec2{100, 50}));
}

TEST_F(TweenTest, StandsStillWhileTheTimeScaleIsZero) {
    Tween::MoveTo(chip, {100, 0}, 1.0);
    world.clock().SetTimeScale(0);
    world.AdvanceSeconds(2.0);
    EXPECT_EQ(Where(), (Vec2{0, 0}));
    world.clock().SetTimeScale(1);
    world.AdvanceSeconds(1.1);
    EXPECT_NEAR(Where().x, 100, 1e-3);
}

TEST_F(TweenTest, ANewMoveReplacesTheRunningOneAndItsCallback) {
    int first = 0;
    int second = 0;
    Tween::MoveTo(chip, {100, 0}, 1.0, [&] { ++first; });
    world.AdvanceSeconds(0.5);
    Tween::MoveTo(chip, {0, 100}, 0.5, [&] { ++second; });
    // Runs past the end of both moves, so a callback left over from the first would have counted
    // by now.
    world.AdvanceSeconds(2.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(Where().y, 100, 1e-3);
}

TEST_F(TweenTest, ADestroyedObjectEndsItsMoveWithoutTheCallback) {
    int calls = 0;
    Tween::MoveLocalTo(chip, {100, 0}, 0.5, [&] { ++calls; });
    world.RunFrames(2);
    world.Destroy(chip);
    world.AdvanceSeconds(1.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, EasingKeepsTheEnds) {
    for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InOutQuad}) {
        EXPECT_FLOAT_EQ(engine::ui::ApplyEase(ease, 0), 0);
        EXPECT_FLOAT_EQ(engine::ui::ApplyEase(ease, 1), 1);
    }
    EXPECT_GT(engine::ui::ApplyEase(Ease::OutQuad, 0.5f), 0.5f);
}

}  // namespace

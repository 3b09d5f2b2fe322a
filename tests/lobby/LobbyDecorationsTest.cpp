// The lobby's moving decorations: the wheels and who starts and stops them, the roller landing,
// the sliding block's two ends, the club paper unrolling and the item turning about the vertical
// axis, on the world's own frames (a tenth of a second each).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "lobby/LobbyDecorations.h"

namespace {

using engine::GameObject;
using engine::ui::RectOf;
using engine::ui::RectTransform;
using lobby::ItemRotate;
using lobby::MoveDirection;

// A speed counted per second moves a tenth of its value in one frame: a wheel at 20 turns 2
// degrees.
constexpr double kFrame = 0.1;

// Gives each test a fresh world with one screen object. Object and Wheel place things beneath that
// screen; the tests then set fields, run frames and read rotation or height back through Turn and
// Y.
class LobbyDecorationsTest : public ::testing::Test {
  protected:
    // An object placed at y in the screen object's middle.
    GameObject& Object(const char* name, float y = 0) {
        GameObject& object = world.CreateObject(name, &screen);
        object.AddComponent<RectTransform>().anchoredPosition = {0, y};
        return object;
    }
    ItemRotate& Wheel(float speed = 10) {
        auto& wheel = Object("Wheel").AddComponent<ItemRotate>();
        wheel._speedRotate = speed;
        return wheel;
    }
    static float Turn(const engine::Component& c) { return RectOf(c.gameObject())->localRotation; }
    static float Y(const GameObject& object) { return RectOf(object)->LocalPosition().y; }

    engine::World world;
    // Must stay below world: members are initialised in declaration order, and this initialiser
    // already creates an object in world.
    GameObject& screen = [this]() -> GameObject& {
        GameObject& object = world.CreateObject("Screen");
        object.AddComponent<RectTransform>();
        return object;
    }();
};

TEST_F(LobbyDecorationsTest, LobbyWheelsTurnClockwiseFromTheStartUntilTheRollerLandsAtItsEnd) {
    ItemRotate& lobbyWheel = Wheel();
    ItemRotate& blockWheel = Wheel();
    ItemRotate& streamWheel = Wheel(20);
    streamWheel.isNewStream = true;
    // The empty slot checks that the controller copes with a missing wheel.
    world.CreateObject("Lobby").AddComponent<lobby::LobbyWheelController>().wheels = {
        &lobbyWheel, &streamWheel, nullptr};
    auto& blocks = world.CreateObject("Blocks").AddComponent<lobby::MovedWheelBlocksController>();
    blocks.wheels = {&blockWheel};
    blocks.Move(MoveDirection::Up);  // no block to slide: only its wheels start
    GameObject& roller = Object("Roller", -45);
    roller.AddComponent<lobby::RollerMove>();

    world.RunFrames(1, kFrame);  // a roller from −45 lands on its first frame at exactly −45
    EXPECT_FLOAT_EQ(Y(roller), -45);
    EXPECT_FALSE(lobbyWheel._rotate);
    EXPECT_FALSE(blockWheel._rotate);
    // Read after the landing frame, so whatever that frame turned is left out of the later
    // differences. The stream wheel then has 5 × 20 × 0.1 = 10 degrees to go, in the negative
    // direction.
    const float lobbyTurn = Turn(lobbyWheel), streamTurn = Turn(streamWheel);
    EXPECT_LE(lobbyTurn, 0) << "clockwise";
    world.RunFrames(5, kFrame);
    EXPECT_FLOAT_EQ(Turn(lobbyWheel), lobbyTurn) << "stopped";
    EXPECT_NEAR(Turn(streamWheel), streamTurn - 5 * 20 * kFrame, 1e-3)
        << "a wheel on its own stream turns every frame, stopped or not";
}

TEST_F(LobbyDecorationsTest, TheBlockSlidesToEachEndAndStopsItsWheelsThere) {
    // Both cases leave 5 units to travel. At one unit a frame, four frames leave the block one
    // unit short, at 1 or 169, and two more bring it to the end.
    const struct {
        MoveDirection move;
        float from;
        float to;
    } cases[] = {{MoveDirection::Down, 5, 0}, {MoveDirection::Up, 165, 170}};
    for (const auto& c : cases) {
        GameObject& block = Object("Block", c.from);
        ItemRotate& wheel = Wheel();
        auto& blocks =
            world.CreateObject("Blocks").AddComponent<lobby::MovedWheelBlocksController>();
        blocks.leftBlock = &block;
        blocks.wheels = {&wheel};
        world.RunFrames(1, kFrame);  // started: not moving
        blocks.Move(c.move);
        EXPECT_TRUE(wheel._rotate);
        world.RunFrames(4, kFrame);  // 4 units of the 5
        EXPECT_NE(Y(block), c.to);
        EXPECT_TRUE(wheel._rotate);
        world.RunFrames(2, kFrame);
        EXPECT_FLOAT_EQ(Y(block), c.to);
        EXPECT_EQ(blocks.move, MoveDirection::None);
        EXPECT_FALSE(wheel._rotate);
        world.DestroyImmediate(blocks.gameObject());
    }
}

TEST_F(LobbyDecorationsTest, TheClubPaperUnrollsToExactlyNoneAndStops) {
    GameObject& paper = Object("Paper");
    auto& picture = paper.AddComponent<engine::ui::Image>();
    // At speed 1 the offset falls by 0.1 a frame: 0.15, 0.05, then −0.05 after three frames. The
    // fourth frame sets it to exactly 0 and ends the move.
    picture.clipRect = {0, 0.25f, 1, 0.75f};
    auto& unroll = paper.AddComponent<lobby::OpenClubPaper>();
    unroll.speedMove = 1;
    world.RunFrames(3, kFrame);
    EXPECT_LT(picture.clipRect.y, 0) << "past 0 for one frame";
    world.RunFrames(1, kFrame);
    EXPECT_EQ(picture.clipRect.y, 0);
    EXPECT_EQ(unroll.move, MoveDirection::None);
}

// The width is the cosine of the turn, at 10 degrees a frame. Starting from a screen rotation of
// 30 shows that the two turns are kept apart.
TEST_F(LobbyDecorationsTest, TheTurningItemShowsItsTurnAboutTheVerticalAxisAsItsWidth) {
    GameObject& item = Object("Item");
    RectOf(item)->localRotation = 30;
    item.AddComponent<lobby::Rotate>();
    world.RunFrames(9, kFrame);  // 90 degrees: edge on
    EXPECT_NEAR(RectOf(item)->localScale.x, 0, 1e-4);
    world.RunFrames(9, kFrame);  // 180 degrees: mirrored
    EXPECT_NEAR(RectOf(item)->localScale.x, -1, 1e-4);
    EXPECT_FLOAT_EQ(RectOf(item)->localRotation, 30) << "its turn on the screen stays";
}

TEST_F(LobbyDecorationsTest, AWheelShownAgainStartsFromNoTurnWhenItSaysSo) {
    GameObject& parent = Object("Parent");
    RectOf(parent)->localRotation = 40;
    ItemRotate& wheel = Wheel();
    wheel.gameObject().SetParent(&parent);
    wheel.resetInActive = true;
    wheel.SendRotate(true);
    world.RunFrames(3, kFrame);
    // No frame runs between hiding and showing, so the reset has to come from the change of active
    // state itself.
    wheel.gameObject().SetActive(false);
    wheel.gameObject().SetActive(true);
    // The parent stands at 40 degrees, so a world rotation of 0 means that its turn is cancelled
    // too; a local rotation of 0 would leave 40 here.
    EXPECT_FLOAT_EQ(RectOf(wheel.gameObject())->WorldRotation(), 0);
}

}  // namespace

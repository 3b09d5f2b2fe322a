/*
 * Sends queued pointer and key events through the UI and checks which widget receives them. Each
 * test builds overlapping panels, taps or drags at points chosen from their rectangles, and
 * compares the recorded button names with the expected order. Queued events take effect when the
 * world runs a frame, so tests that queue them directly run frames between the steps they want to
 * tell apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScrollRect.h"

using engine::GameObject;
using engine::ui::Button;
using engine::ui::Canvas;
using engine::ui::CanvasGroup;
using engine::ui::Vec2;

namespace {

class TapRoutingTest : public uitest::UiFixture {
  protected:
    // Names of the clicked buttons in click order, gathered over the whole test, so later checks
    // include the earlier clicks.
    std::vector<std::string> clicks;

    Button& ButtonOn(GameObject& object) {
        auto& button = object.AddComponent<Button>();
        std::string name = object.name();
        // The name is captured by value because the local string is gone when the click arrives.
        // The handler also holds the fixture pointer, through which it reaches the list.
        button.onClick.Add([this, name] { clicks.push_back(name); });
        return button;
    }
};

TEST_F(TapRoutingTest, TheTopmostTargetTakesTheTap) {
    // Canvas order beats tree order; within one order the later sibling is on top.
    GameObject& popup = Box("popup", {0, 0, 1280, 720});
    // The popup is created before the screen, so tree order alone would put it underneath. Its
    // sorting order of 10 is what lifts it above.
    popup.AddComponent<Canvas>().sortingOrder = 10;
    ButtonOn(Panel("popupButton", {100, 100, 200, 100}, &popup));
    GameObject& screen = Box("screen", {0, 0, 1280, 720});
    ButtonOn(Panel("under", {100, 100, 200, 100}, &screen));
    ButtonOn(Panel("first", {500, 100, 200, 100}, &screen));
    ButtonOn(Panel("second", {500, 100, 200, 100}, &screen));

    Tap({150, 150});
    Tap({550, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"popupButton", "second"}));
}

TEST_F(TapRoutingTest, ATapOnALabelReachesTheButtonAbove) {
    GameObject& button = Panel("button", {100, 100, 200, 100});
    ButtonOn(button);
    // The label covers 110 to 160 by 110 to 130 in world coordinates, so the tap at (115, 115)
    // lands on it first. It has no Button of its own, and the click goes to its parent's.
    Panel("label", {10, 10, 50, 20}, &button);
    Tap({115, 115});
    EXPECT_EQ(clicks, std::vector<std::string>{"button"});
}

TEST_F(TapRoutingTest, ANonInteractableWidgetSwallowsTheTap) {
    ButtonOn(Panel("below", {100, 100, 200, 100}));
    Button& top = ButtonOn(Panel("top", {100, 100, 200, 100}));
    // The button stays a target when it is disabled: it takes the tap and does nothing with it, so
    // the equal panel below hears nothing.
    top.interactable = false;
    Tap({150, 150});
    EXPECT_TRUE(clicks.empty()) << "a disabled button on top must not let the tap through";

    top.interactable = true;
    Tap({150, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"top"});
}

TEST_F(TapRoutingTest, CanvasGroupsBlockOrPassTapsAndSwitchInteraction) {
    ButtonOn(Panel("below", {100, 100, 200, 100}));
    GameObject& cover = Box("cover", {0, 0, 1280, 720});
    auto& group = cover.AddComponent<CanvasGroup>();
    ButtonOn(Panel("covered", {100, 100, 200, 100}, &cover));

    // With interaction off but raycasts still blocked, the covered button takes the tap without a
    // click.
    group.interactable = false;
    Tap({150, 150});
    EXPECT_TRUE(clicks.empty());

    // Interaction is still off here. Without blocking, the group's content is no longer a target
    // and the tap falls through to the panel below.
    group.blocksRaycasts = false;
    Tap({150, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"below"});

    group.interactable = true;
    group.blocksRaycasts = true;
    Tap({150, 150});
    EXPECT_EQ(clicks, (std::vector<std::string>{"below", "covered"}));
}

TEST_F(TapRoutingTest, HiddenAndMaskedTargetsTakeNoTaps) {
    ButtonOn(Panel("below", {100, 100, 200, 100}));
    GameObject& hidden = Panel("hidden", {100, 100, 200, 100});
    ButtonOn(hidden);
    hidden.SetActive(false);
    GameObject& viewport = Box("viewport", {0, 0, 120, 720});
    viewport.AddComponent<engine::ui::RectMask>();
    // The panel reaches x = 400 but the mask ends at 120. At x = 150 the tap passes it and the
    // inactive panel to reach "below"; at 110 both "below" and "masked" are under the finger, and
    // the later one wins.
    ButtonOn(Panel("masked", {0, 0, 400, 400}, &viewport));

    Tap({150, 150});  // outside the mask: the masked panel is cut off there
    Tap({110, 150});  // inside the mask
    EXPECT_EQ(clicks, (std::vector<std::string>{"below", "masked"}));
}

TEST_F(TapRoutingTest, AClickNeedsTheReleaseOverTheSameWidget) {
    ButtonOn(Panel("a", {100, 100, 100, 100}));
    ButtonOn(Panel("b", {300, 100, 100, 100}));
    ui.input().QueuePointerDown({150, 150});
    // This frame lets the press land on the first button before the finger is let go over the
    // second, whose area starts at x = 300. Neither may click.
    world.RunFrames(1);
    ui.input().QueuePointerUp({350, 150});
    world.RunFrames(1);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(TapRoutingTest, PressedLookShowsWhileTheFingerIsDown) {
    GameObject& buttonObject = Panel("button", {100, 100, 100, 100});
    Button& button = ButtonOn(buttonObject);
    GameObject& pressed = Box("pressed", {0, 0, 10, 10}, &buttonObject);
    // Starts hidden, so the checks show that the button itself switches it on with the press and
    // off with the release.
    pressed.SetActive(false);
    button.pressedLook = &pressed;

    ui.input().QueuePointerDown({150, 150});
    world.RunFrames(1);
    EXPECT_TRUE(pressed.activeSelf());
    EXPECT_TRUE(button.IsPressed());
    ui.input().QueuePointerUp({150, 150});
    world.RunFrames(1);
    EXPECT_FALSE(pressed.activeSelf());
}

TEST_F(TapRoutingTest, DraggingAListCancelsTheClickOfTheItemUnderTheFinger) {
    GameObject& view = Panel("view", {100, 100, 300, 300});
    auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
    // The content spans y = -200 to 400 in world coordinates, level with the view's top at 400.
    // The item at its upper end covers 300 to 400, so the point at y = 350 is over it.
    GameObject& content = Box("content", {0, -300, 300, 600}, &view);  // top edges aligned
    scroll.content = content.GetComponent<engine::ui::RectTransform>();
    ButtonOn(Panel("item", {0, 500, 300, 100}, &content));
    int moves = 0;
    scroll.onValueChanged.Add([&](Vec2) { ++moves; });

    Tap({200, 350});
    EXPECT_EQ(clicks, std::vector<std::string>{"item"});

    Drag({200, 350}, {200, 450});
    EXPECT_EQ(clicks, std::vector<std::string>{"item"}) << "the drag must not click";
    EXPECT_GT(moves, 0);
    // The finger moves up by 100 and the content's top goes from 400 to 500. The item moves along
    // to 400 to 500, so the finger at 450 is still over it, and only the cancelled click keeps the
    // list of clicks unchanged.
    EXPECT_NEAR(content.GetComponent<engine::ui::RectTransform>()->WorldRect().max().y, 500, 1e-3);
}

TEST_F(TapRoutingTest, RaycastAllListsEveryTargetTopmostFirst) {
    Panel("back", {0, 0, 500, 500});
    GameObject& middle = Panel("middle", {0, 0, 500, 500});
    // A child lies above its parent, and a later sibling with its children above an earlier one.
    // Panels count as targets without a Button.
    Panel("front", {0, 0, 500, 500}, &middle);
    std::vector<std::string> names;
    for (const auto& hit : ui.RaycastAll({10, 10})) names.push_back(hit.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"front", "middle", "back"}));
}

TEST_F(TapRoutingTest, APressAndReleaseInOneFrameIsSeenAcrossTwoFrames) {
    ButtonOn(Panel("button", {0, 0, 100, 100}));
    ui.input().QueuePointerDown({10, 10});
    // Both events wait in the queue before any frame runs. They are still handed out one per
    // frame, so code that polls touches sees both the beginning and the end.
    ui.input().QueuePointerUp({10, 10});
    world.RunFrames(1);
    ASSERT_EQ(ui.input().TouchCount(), 1);
    EXPECT_EQ(ui.input().GetTouch(0).phase, engine::ui::TouchPhase::Began);
    world.RunFrames(1);
    ASSERT_EQ(ui.input().TouchCount(), 1);
    EXPECT_EQ(ui.input().GetTouch(0).phase, engine::ui::TouchPhase::Ended);
    world.RunFrames(1);
    // The ended touch is listed for one frame and gone in the next.
    EXPECT_EQ(ui.input().TouchCount(), 0);
    EXPECT_EQ(clicks, std::vector<std::string>{"button"});
}

TEST_F(TapRoutingTest, KeysAreDownForOneFrameAndHeldUntilReleased) {
    ui.input().QueueKeyDown(engine::ui::Key::Escape);
    world.RunFrames(1);
    // Reads through Input::Current() where the later checks use the fixture's input, so the two
    // have to agree.
    EXPECT_TRUE(engine::ui::Input::Current()->GetKeyDown(engine::ui::Key::Escape));
    world.RunFrames(1);
    // GetKeyDown marks the frame of the press, while GetKey stays true until the key is released.
    EXPECT_FALSE(ui.input().GetKeyDown(engine::ui::Key::Escape));
    EXPECT_TRUE(ui.input().GetKey(engine::ui::Key::Escape));
    ui.input().QueueKeyUp(engine::ui::Key::Escape);
    world.RunFrames(1);
    EXPECT_TRUE(ui.input().GetKeyUp(engine::ui::Key::Escape));
    EXPECT_FALSE(ui.input().GetKey(engine::ui::Key::Escape));
}

}  // namespace

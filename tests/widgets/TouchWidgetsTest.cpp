/*
 * Checks the touch controls of the UI (list taps, swipes, a three-state button, drop menus and a
 * show-object control) in a world built in code, with no scene loaded. Most touch tests queue
 * pointer events on the UI's input and then run frames, since the widgets react only when a frame
 * handles the queue; the other tests call Click on the button itself. Results are read from
 * counters bound to the callbacks, from a recorded list of hook calls and from the active flags
 * and texts of the objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui/widgets/ActivateObject.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/DropMenu.h"
#include "ui/widgets/TriplyButton.h"

namespace {

using engine::GameObject;
using engine::ui::Rect;
using engine::ui::Vec2;

// The UI system is built from the world, so the world must stay declared first: members are
// constructed in order of declaration and destroyed in reverse.
class TouchWidgetsTest : public ::testing::Test {
  protected:
    engine::World world;
    engine::ui::UiSystem ui{world};

    // A box placed by its lower-left corner, with a picture so that it takes taps.
    GameObject& Panel(const std::string& name, Rect rect, GameObject* parent = nullptr) {
        GameObject& object = world.CreateObject(name, parent);
        auto& transform = object.AddComponent<engine::ui::RectTransform>();
        // With both anchors and the pivot at zero, the position is the lower-left corner and
        // sizeDelta is the full size, so a Rect can be copied over field by field and pointer
        // positions in the tests can be read against it.
        transform.anchorMin = transform.anchorMax = {0, 0};
        transform.pivot = {0, 0};
        transform.anchoredPosition = {rect.x, rect.y};
        transform.sizeDelta = {rect.width, rect.height};
        object.AddComponent<engine::ui::Image>();
        return object;
    }

    // A list item: a custom button counting its clicks, over an up-down button whose own taps
    // are off, so that only the ray-cast helpers press it.
    struct Item {
        engine::ui::Button* upDown;
        int clicks = 0;
    };
    // The click handler keeps a reference to the caller's Item, so that Item must stay in place
    // for as long as frames can still deliver clicks.
    void MakeItem(Item& item, Rect rect, GameObject* parent) {
        GameObject& object = Panel("Item", rect, parent);
        item.upDown = &object.AddComponent<engine::ui::Button>();
        item.upDown->interactable = false;
        object.AddComponent<CustomButton>().OnClick = [&item] { ++item.clicks; };
    }

    void Stroke(Vec2 from, Vec2 to) {
        ui.input().QueuePointerDown(from);
        world.RunFrames(1);
        ui.input().QueuePointerMove(to);
        world.RunFrames(1);
        ui.input().QueuePointerUp(to);
        world.RunFrames(1);
    }
};

TEST_F(TouchWidgetsTest, AListItemIsClickedByATapButNotWhileTheListStillScrolls) {
    GameObject& list = Panel("List", {0, 0, 400, 400});
    auto& area = list.AddComponent<engine::ui::ScrollRect>();
    auto& helper = list.AddComponent<CustomButtonHelper>();
    Item item;
    MakeItem(item, {0, 0, 400, 100}, &list);

    ui.input().QueuePointerDown({50, 50});
    world.RunFrames(1);
    EXPECT_TRUE(item.upDown->IsPressed());
    ui.input().QueuePointerUp({50, 50});
    world.RunFrames(1);
    EXPECT_EQ(item.clicks, 1);
    EXPECT_FALSE(item.upDown->IsPressed());

    // Pressed, then the list moves under the finger: lifting releases the look, clicks nothing.
    ui.input().QueuePointerDown({50, 50});
    world.RunFrames(1);
    // The event is raised by hand between press and release; the list itself does not move, and
    // the event alone has to set the helper's scroll flag.
    area.onValueChanged.Raise({0, 0.5f});
    world.RunFrames(1);
    EXPECT_TRUE(helper.scroll);
    ui.input().QueuePointerUp({50, 50});
    world.RunFrames(1);
    EXPECT_EQ(item.clicks, 1);
    EXPECT_FALSE(item.upDown->IsPressed());

    // Once the list has been still for more than 0.2 s a tap clicks again.
    world.AdvanceSeconds(CustomButtonHelper::kScrollSettleSeconds + 0.05);
    EXPECT_FALSE(helper.scroll);
    ui.input().QueuePointerDown({50, 50});
    ui.input().QueuePointerUp({50, 50});
    world.RunFrames(2);
    // One click from the first tap and one from this tap; the press that the scroll interrupted
    // added none.
    EXPECT_EQ(item.clicks, 2);
}

TEST_F(TouchWidgetsTest, TwoFingersMoveNeitherHelper) {
    GameObject& list = Panel("List", {0, 0, 400, 400});
    list.AddComponent<engine::ui::ScrollRect>();
    list.AddComponent<CustomButtonHelper>();
    Item item;
    MakeItem(item, {0, 0, 400, 100}, &list);
    GameObject& swipeArea = Panel("Swipe", {0, 300, 1280, 400});
    auto& swipe = swipeArea.AddComponent<SwipeController>();
    int swipes = 0;
    // A stroke to the right raises the left callback, as the next test's table shows, so this
    // counter would catch the stroke made below.
    swipe.OnSwipeLeft = [&] { ++swipes; };

    // The first round is a tap on the item, the second a stroke 300 units to the right inside the
    // swipe area. Either would count with one finger. The second finger rests at (900, 200),
    // outside the list (x up to 400) and below the swipe area (y from 300), so only its presence
    // can hold the helpers back.
    for (const auto& [from, to] :
         {std::pair{Vec2{50, 50}, Vec2{50, 50}}, std::pair{Vec2{100, 500}, Vec2{400, 500}}}) {
        ui.input().QueuePointerDown(from, 0);
        ui.input().QueuePointerDown({900, 200}, 1);
        world.RunFrames(1);
        ui.input().QueuePointerUp(to, 0);
        ui.input().QueuePointerUp({900, 200}, 1);
        world.RunFrames(2);
    }
    EXPECT_EQ(item.clicks, 0);
    EXPECT_FALSE(item.upDown->IsPressed());
    EXPECT_EQ(swipes, 0);
}

TEST_F(TouchWidgetsTest, ASwipeGoesToTheSideNamedFromTheListAndAShortStrokeIsATap) {
    // One stroke and the number of calls expected from each callback. Left and right name the
    // callback, not the finger's direction: a stroke to the right counts as left.
    struct Case {
        const char* what;
        Vec2 from, to;
        int left, right, clicks;
    };
    const Case cases[] = {
        {"100 to the right", {300, 300}, {400, 300}, 1, 0, 0},
        {"100 to the left", {300, 300}, {200, 300}, 0, 1, 0},
        {"100 down, 20 aside", {300, 300}, {320, 200}, 0, 0, 0},
        {"40 to the right: a tap", {300, 300}, {340, 300}, 0, 0, 1},
        {"from outside the area into it", {300, 50}, {400, 300}, 0, 0, 0},
    };
    // Each case gets its own world and UI, so no touch state or counter carries over from the
    // stroke before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World caseWorld;
        engine::ui::UiSystem caseUi{caseWorld};
        GameObject& areaObject = caseWorld.CreateObject("Swipe");
        auto& rect = areaObject.AddComponent<engine::ui::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = {0, 100};
        // The area covers y from 100 to 720, which puts the last case's start at y = 50 outside it
        // and its end at y = 300 inside.
        rect.sizeDelta = {1280, 620};
        areaObject.AddComponent<engine::ui::Image>();
        auto& swipe = areaObject.AddComponent<SwipeController>();
        // The threshold is a squared distance. A stroke of 100 units gives 10000 and passes, one
        // of 40 gives 1600 and stays a tap. The downward stroke gives 400 + 10000 = 10400, long
        // enough to be no tap, yet it runs mainly vertically and so raises neither side.
        swipe.minFingerMove = 2500;  // 50 units
        int left = 0, right = 0, clicks = 0;
        swipe.OnSwipeLeft = [&] { ++left; };
        swipe.OnSwipeRight = [&] { ++right; };
        areaObject.AddComponent<CustomButton>().OnClick = [&] { ++clicks; };

        caseUi.input().QueuePointerDown(c.from);
        caseWorld.RunFrames(1);
        caseUi.input().QueuePointerMove(c.to);
        caseWorld.RunFrames(1);
        caseUi.input().QueuePointerUp(c.to);
        caseWorld.RunFrames(1);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(clicks, c.clicks);
        // The start mark has to be cleared after each stroke, whether it ended as a swipe, a tap
        // or nothing, or it would count towards the next touch.
        EXPECT_FALSE(swipe.startHit);
    }
}

// Notes the state hooks in the order they are called, so a test can tell a step, which calls one,
// from a silent change of state.
class RecordingTriplyButton : public TriplyButton {
  public:
    std::vector<std::string> calls;
    void SetNoneState() override { calls.push_back("None"); }
    void SetOneState() override { calls.push_back("One"); }
    void SetTwoState() override { calls.push_back("Two"); }
};

TEST_F(TouchWidgetsTest, AThreeStateButtonStepsAtTheEndOfTheFrameAndResetsSilently) {
    GameObject& header = Panel("Header", {0, 0, 100, 40});
    GameObject& one = world.CreateObject("One", &header);
    GameObject& two = world.CreateObject("Two", &header);
    auto& button = header.AddComponent<RecordingTriplyButton>();
    // Both objects are assigned before the first frame, because the button hides them when it
    // starts.
    button.StateOneObject = &one;
    button.StateTwoObject = &two;
    world.RunFrames(1);  // started: None, both hidden, no hook
    EXPECT_FALSE(one.activeSelf());
    EXPECT_FALSE(two.activeSelf());
    EXPECT_TRUE(button.calls.empty());

    button.Click();
    EXPECT_EQ(button.state, TriplyButtonState::None);  // not before the end of the frame
    world.RunFrames(1);
    EXPECT_TRUE(one.activeSelf());
    button.Click();
    world.RunFrames(1);
    EXPECT_FALSE(one.activeSelf());
    EXPECT_TRUE(two.activeSelf());
    button.Click();
    world.RunFrames(1);
    EXPECT_EQ(button.calls, (std::vector<std::string>{"One", "Two", "None"}));
    EXPECT_FALSE(two.activeSelf());

    button.Click();
    world.RunFrames(1);
    button.ToDefault();
    EXPECT_EQ(button.state, TriplyButtonState::None);
    EXPECT_FALSE(one.activeSelf());
    // Three steps round the cycle and the one click after it make four calls. ToDefault adds none,
    // and it resets the state at once, without waiting for a frame.
    EXPECT_EQ(button.calls.size(), 4u);
}

TEST_F(TouchWidgetsTest, AMenuEntryClosesEveryOpenMenuWithItsText) {
    std::vector<engine::ui::Text*> shown;
    std::vector<GameObject*> menus;
    for (int i = 0; i < 3; ++i) {
        GameObject& label = world.CreateObject("Chosen");
        auto& text = label.AddComponent<engine::ui::Text>();
        text.text = "earlier";
        GameObject& menu = world.CreateObject("Menu");
        // The menu is hidden while its component is added and given its text, so that the
        // SetActive below is a real opening with the text already in place. For the third menu
        // that call changes nothing, and its text stays "earlier".
        menu.SetActive(false);
        menu.AddComponent<DropMenu>().issue = &text;
        menu.SetActive(i != 2);  // opened: the old text goes; the third stays closed
        shown.push_back(&text);
        menus.push_back(&menu);
    }
    EXPECT_EQ(shown[0]->text, "");
    EXPECT_EQ(shown[2]->text, "earlier");

    GameObject& entry = world.CreateObject("Entry");
    auto& item = entry.AddComponent<engine::ui::Button>();
    entry.AddComponent<engine::ui::Text>().text = "Fast";
    entry.AddComponent<DropMenuButton>();
    // No frame runs in this test: the open menus must take the entry's text and close within the
    // click itself.
    item.Click();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(shown[i]->text, "Fast");
        EXPECT_FALSE(menus[i]->activeSelf());
    }
    EXPECT_EQ(shown[2]->text, "earlier");
}

TEST_F(TouchWidgetsTest, AnActivateControlShowsItsTargetOnlyWhenHidden) {
    GameObject& target = world.CreateObject("Target");
    GameObject& child = world.CreateObject("Child", &target);
    target.SetActive(false);
    GameObject& control = Panel("Open", {0, 0, 100, 40});
    auto& item = control.AddComponent<engine::ui::Button>();
    control.AddComponent<ActivateObject>().targetObject = &target;
    world.RunFrames(1);
    item.Click();
    EXPECT_TRUE(target.activeSelf());
    // The child is hidden while the target is shown, so the second click would be noticed if it
    // switched the target's children on again.
    child.SetActive(false);
    item.Click();  // already shown: unchanged
    EXPECT_TRUE(target.activeSelf());
    EXPECT_FALSE(child.activeSelf());
}

}  // namespace

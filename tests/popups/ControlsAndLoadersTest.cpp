/*
 * Exercises the popup close controls, the loaders, a seat built from a layout, and the popups that
 * take their texts as a list. The close tests share PopupFixture and work through its queue: one
 * popup is open, a second waits behind it, and a close must bring up exactly the next one. The
 * other tests build a small world of their own, add the component under test and step frames or
 * seconds. What a loader takes over at its start must be set before the first frame runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "ui/controls/CloseControls.h"
#include "ui/popups/Loaders.h"
#include "ui/popups/MessagePopups.h"
#include "ui/screens/RequestPopups.h"
#include "ui/screens/UserUI.h"

namespace popups_test {
namespace {

using ::testing::ElementsAre;
using W = WindowType;

using CloseControlsTest = PopupFixture;

// A close button added to the current popup.
template <class Control>
Control& AddCloseButton(engine::GameObject& popUp, engine::ui::Button*& button) {
    // Created as a child of the popup, so hiding or showing the popup also disables or enables the
    // control.
    engine::GameObject& object = popUp.world().CreateObject("CloseButton", &popUp);
    // The button goes on before the control. No test connects the two; the control reacts to the
    // button on its own object.
    button = &object.AddComponent<engine::ui::Button>();
    return object.AddComponent<Control>();
}

TEST_F(CloseControlsTest, APressedLookCloseCountsOnlyTheFirstTap) {
    Open(W::DailyBonus);
    Open(W::Leaderboard);  // waits behind
    engine::ui::Button* button = nullptr;
    auto& control = AddCloseButton<ClosePopUp_ChangeState>(*popups->GetOpenedPopup(), button);
    engine::GameObject& pressed = world.CreateObject("Pressed", &control.gameObject());
    // Set after the component was added, so the object is switched off and on below to make the
    // control go through enabling with the pressed look in place.
    control.downState = &pressed;
    control.gameObject().SetActive(false);
    control.gameObject().SetActive(true);  // enabled again: the pressed look is hidden
    EXPECT_FALSE(pressed.activeSelf());

    button->Click();
    EXPECT_TRUE(pressed.activeSelf());
    // The second tap falls 0.1 seconds after the first, while the close is still pending. At 0.3
    // seconds the popup is gone. Had both taps counted, Leaderboard would have been closed along
    // with it.
    world.AdvanceSeconds(0.1);
    button->Click();
    EXPECT_EQ(Current(), "DailyBonus");
    world.AdvanceSeconds(0.2);
    EXPECT_EQ(Current(), "Leaderboard");
    EXPECT_THAT(Shown(), ElementsAre("Leaderboard"));
}

TEST_F(CloseControlsTest, AnErrorCloseStillClosesOnceAfterThePopupWasHiddenAndShown) {
    Open(W::ConnectionError);
    Open(W::Leaderboard);  // waits behind
    engine::ui::Button* button = nullptr;
    AddCloseButton<CloseError>(*popups->GetOpenedPopup(), button);
    // If each enabling added one more click reaction, a single tap would now close several popups
    // and take the waiting Leaderboard too.
    for (int i = 0; i < 3; ++i) {
        popups->GetOpenedPopup()->SetActive(false);
        popups->GetOpenedPopup()->SetActive(true);
    }
    button->Click();
    Frames();
    EXPECT_EQ(Current(), "Leaderboard");
    EXPECT_THAT(Shown(), ElementsAre("Leaderboard"));
}

TEST_F(CloseControlsTest, EveryCloseControlClosesTheCurrentPopup) {
    // The first two controls react to a button on their object, while ClosePopup is clicked itself
    // and needs none. Each round ends with no current popup, so the next starts from an empty
    // queue.
    const std::function<void(engine::GameObject&)> controls[] = {
        [](engine::GameObject& popUp) {
            engine::ui::Button* button = nullptr;
            AddCloseButton<CloseViewMessage>(popUp, button);
            button->Click();
        },
        [](engine::GameObject& popUp) {
            engine::ui::Button* button = nullptr;
            AddCloseButton<CloseNotPopUp>(popUp, button);
            button->Click();
        },
        [](engine::GameObject& popUp) { popUp.AddComponent<ClosePopup>().Click(); },
    };
    for (const auto& tap : controls) {
        Open(W::News);
        tap(*popups->GetOpenedPopup());
        Frames();
        EXPECT_EQ(Current(), "");
    }
}

TEST(LoaderTest, TheSimpleLoaderShowsItsMessageWithDots) {
    engine::World world;
    engine::GameObject& object = world.CreateObject("SimpleLoader");
    auto& text = object.AddComponent<engine::ui::Text>();
    // Set before the first frame, because the loader copies the label's text into _message when it
    // starts.
    text.text = "LOADING...";
    auto& loader = object.AddComponent<SimpleLoader>();
    loader.message = &text;
    world.RunFrames(1);
    EXPECT_EQ(loader._message, "LOADING...");
    // _message keeps the bare text and the dots are added only to the label: "JOINING ROOM" with a
    // dotCount of 3 is shown as "JOINING ROOM...".
    loader.SetText("JOINING ROOM");
    EXPECT_EQ(text.text, "JOINING ROOM...");
    EXPECT_EQ(loader._message, "JOINING ROOM");
    EXPECT_EQ(loader.dotCount, 3);
}

TEST(LoaderTest, AMovingBarGrowsAtItsSpeedAndStartsAgainAtItsMaximum) {
    engine::World world;
    engine::GameObject& object = world.CreateObject("Bar");
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    // The width at the start becomes the bar's minValue, so it runs from 40 to 45 and falls back
    // to 40.
    rect.sizeDelta = {40, 16};
    auto& image = object.AddComponent<engine::ui::Image>();
    auto& bar = object.AddComponent<VelmoraPoker::LoaderMove>();
    bar.maxValue = 45;
    world.RunFrames(1);  // starts
    EXPECT_EQ(bar.sprite.Get(), &image) << "its own sprite";
    EXPECT_FLOAT_EQ(bar.minValue, 40);
    world.AdvanceSeconds(0.25);
    // 2.5 units in a quarter of a second is a speed of 10 per second, so the way from 40 to 45
    // takes half a second.
    EXPECT_NEAR(rect.Size().x, 42.5, 0.2);
    EXPECT_FLOAT_EQ(rect.Size().y, 16);
    float widest = 0;
    bool startedAgain = false;
    for (int i = 0; i < 60; ++i) {
        world.RunFrames(1);
        widest = std::max(widest, rect.Size().x);
        // widest remembers the largest width so far. A width of exactly 40 after 45 was reached
        // can therefore only be a new start, not the beginning of the first run.
        if (widest >= 45 && rect.Size().x == 40) startedAgain = true;
    }
    EXPECT_TRUE(startedAgain);
    // The bar may pass its maximum by part of a frame's growth before it starts again, so the
    // limit is a little above 45.
    EXPECT_LT(widest, 45.3);
}

TEST(LoaderTest, AMovingBarWithoutItsSpriteSaysSoAndStaysAsItIs) {
    testsupport::LogCapture log;
    engine::World world;
    engine::GameObject& object = world.CreateObject("Bar");
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.sizeDelta = {40, 16};
    // The object has no Image, so the bar finds no sprite. It must log this with the object's name
    // and leave the width alone, even over many frames.
    object.AddComponent<VelmoraPoker::LoaderMove>().maxValue = 45;
    world.AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(rect.Size().x, 40);
    EXPECT_TRUE(log.Contains("no sliced sprite on Bar"));
}

TEST(LoaderTest, AClippedBarFillsInSixSecondsAndRestartsWhenEnabledAgain) {
    engine::World world;
    engine::GameObject& object = world.CreateObject("Bar");
    object.AddComponent<engine::ui::RectTransform>();
    auto& image = object.AddComponent<engine::ui::Image>();
    auto& bar = object.AddComponent<ClippedLoader>();
    // The sprite is already found when the component is added; no frame has run yet.
    EXPECT_EQ(bar.sprite.Get(), &image);
    world.AdvanceSeconds(3);
    // Three of six seconds fill half of the width. The height stays at 1, so the clipping is
    // horizontal only.
    EXPECT_NEAR(image.clipRect.width, 0.5, 0.01);
    EXPECT_FLOAT_EQ(image.clipRect.height, 1);
    world.AdvanceSeconds(3.2);
    // 6.2 seconds have passed: the bar was full at 6 and has begun again, which leaves about 0.2 /
    // 6 = 0.03.
    EXPECT_LT(image.clipRect.width, 0.1);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FLOAT_EQ(bar.length, 0);
    // Counted from the reset, 1.5 of 6 seconds give 0.25. Without the reset the earlier 0.2
    // seconds would be added.
    world.AdvanceSeconds(1.5);
    EXPECT_NEAR(image.clipRect.width, 0.25, 0.01);
}

TEST(SeatViewTest, ASeatLayoutPointsItsViewPartsOutByName) {
    // The layout names its components by type, so the types must be registered before it is turned
    // into objects.
    RegisterTestComponents();
    std::string error;
    auto document = engine::ui::LayoutDocument::Parse(R"({"name": "Seat", "components": [
        {"type": "UserUI", "photos": ["Photo", "Frame"], "buttons": ["Menu"], "chips": "Chips",
         "gift": "Gift", "firstCard": "Card1", "secondCard": "Card2", "timer": "Timer",
         "timerAnimation": "Timer/Glow", "effects": ["Win"], "userName": "Name",
         "money": "Money", "chatField": "Chat"}],
      "children": [
        {"name": "Photo", "components": [{"type": "Image"}]},
        {"name": "Frame", "components": [{"type": "Image"}]},
        {"name": "Menu", "components": [{"type": "Button"}]},
        {"name": "Chips"}, {"name": "Gift"}, {"name": "Card1"}, {"name": "Card2"},
        {"name": "Timer", "components": [{"type": "Image"}], "children": [{"name": "Glow"}]},
        {"name": "Win"},
        {"name": "Name", "components": [{"type": "Text"}]},
        {"name": "Money", "components": [{"type": "Text"}]},
        {"name": "Chat", "components": [{"type": "Text"}]}]})",
                                                      "seat", error);
    ASSERT_NE(document, nullptr) << error;
    engine::World world;
    engine::GameObject* seat = engine::ui::Instantiate(world, document, nullptr, &error);
    ASSERT_NE(seat, nullptr) << error;
    const auto* view = seat->GetComponent<UserUI>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->photos.size(), 2u);
    // The parts keep the order of the names in the layout: Photo is 0 and Frame is 1.
    EXPECT_EQ(view->photos[1]->gameObject().name(), "Frame");
    EXPECT_EQ(view->buttons.size(), 1u);
    EXPECT_EQ(view->secondCard->name(), "Card2");
    // "Timer/Glow" is a path: Glow is found as a child of Timer, not directly under the seat.
    EXPECT_EQ(view->timerAnimation->name(), "Glow");
    EXPECT_EQ(view->effects.size(), 1u);
    EXPECT_EQ(view->chatField->gameObject().name(), "Chat");
}

TEST(MessagePopupTest, TheFirstTextGoesIntoTheMessageAndNoTextKeepsTheLayouts) {
    engine::World world;
    engine::GameObject& object = world.CreateObject("ViewMessage");
    auto& text = object.AddComponent<engine::ui::Text>();
    text.text = "from layout";
    auto& view = object.AddComponent<ViewMessagePopup>();
    auto& login = object.AddComponent<LoginErrPopUp>();
    view.message = &text;
    login.message = &text;
    // An empty list must not clear the label, so the text from the layout remains as the default.
    view.InitMessage(WindowState::Null, {});
    EXPECT_EQ(text.text, "from layout");
    view.InitMessage(WindowState::Null, {"Server is not RUNNING", "ignored"});
    EXPECT_EQ(text.text, "Server is not RUNNING");
    login.InitMessage(WindowState::Null, {"Invalid token"});
    EXPECT_EQ(text.text, "Invalid token");
}

TEST(MessagePopupTest, RequestPopupsKeepTheirSenderAndIgnoreShortData) {
    engine::World world;
    engine::GameObject& object = world.CreateObject("Requests");
    auto& buddy = object.AddComponent<BuddyRequestPopUp>();
    auto& pvp = object.AddComponent<PvpGameRequestPopUp>();
    // Both lists stop before the position of the sender or the receiver, so the fields must stay
    // empty rather than be read past the end.
    buddy.InitMessage(WindowState::Null, {"photo"});
    pvp.InitMessage(WindowState::Null, {"photo", "own"});
    EXPECT_EQ(buddy.senderId, "");
    EXPECT_TRUE(pvp.receivers.empty());
    // The buddy request takes its sender from index 2. In the list below, index 2 is the aaid and
    // index 3 the receiver.
    buddy.InitMessage(WindowState::Null, {"photo", "own", "42", "me", "Ann"});
    pvp.InitMessage(WindowState::Null, {"photo", "own", "aaid-9", "42"});
    EXPECT_EQ(buddy.senderId, "42");
    EXPECT_THAT(pvp.receivers, ElementsAre("42"));
    EXPECT_EQ(pvp.aaid, "aaid-9");
}

}  // namespace
}  // namespace popups_test

// The betting controls on the shipped room screen: every table button's click and the request it
// sends, the amount panels swapped in for the action row and back, the all-in swap at the
// maximum. Taps go through the UI system at the buttons' places on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <locale>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TableFixture.h"
#include "core/AudioClipName.h"
#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "table/ActionButton.h"
#include "table/AmountButton.h"
#include "table/BarButton.h"
#include "table/ChatLockButton.h"
#include "table/RaiseController.h"
#include "table/RoomHandler.h"
#include "table/SitDownController.h"
#include "table/SliderDataController.h"
#include "table/UserViewController.h"
#include "ui/PopupViewManager.h"

namespace table_test {
namespace {

// A numeric punctuation with a decimal comma and grouping points, as a German locale has.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// A two-place table where the own player (stack 1,000) is to act.
class BettingControls : public ::testing::Test {
  protected:
    BettingControls() {
        PlayerHolder::Instance()->userState = UserState::Play;
        room.Build(2, {ShippedRoom::Player(1, 0),
                       ShippedRoom::Player(ShippedRoom::kOwnId, 1, "player", "1000")});
        panels = room.root->GetComponent<RaiseController>();
        slider = room.root->GetComponent<SliderDataController>();
    }

    // The server gives the own player the turn with these actions; a raise is at least 40.
    void OwnTurn(const Actions& actions) {
        NextPlayerEventObject turn;
        turn.playerId = ShippedRoom::kOwnId;
        turn.lastRaiseAmount = Decimal(40);
        turn.actions = actions;
        room.root->GetComponent<RoomHandler>()->SetNextPlayerEvent(turn);
        room.world.RunFrames(1);
    }

    // The object at a path below the room's root ("GameUI/RaisePanel/Raise").
    engine::GameObject& Object(const std::string& path) {
        engine::GameObject* object = room.root;
        for (std::size_t start = 0; object && start <= path.size();) {
            const std::size_t end = std::min(path.find('/', start), path.size());
            object = object->FindChild(path.substr(start, end - start));
            start = end + 1;
        }
        EXPECT_NE(object, nullptr) << path;
        return object ? *object : *room.root;
    }

    // A button of that family and kind made by hand beside the table, with the table's context.
    template <class Button>
    Button& Add(typename Button::Kind kind) {
        auto& button = room.world.CreateObject("Button").AddComponent<Button>();
        button.kind = kind;
        room.HandContext(button);
        return button;
    }

    // Later calls of Actions give only what is sent from now on.
    void Mark() { mark_ = room.http.Sent().size(); }

    // A tap in the middle of the object's rectangle.
    void Tap(const std::string& path) { Tap(Object(path)); }
    void Tap(engine::GameObject& object) {
        const engine::ui::Rect rect = engine::ui::RectOf(object)->WorldRect();
        const engine::ui::Vec2 point{rect.x + rect.width / 2, rect.y + rect.height / 2};
        ui.input().QueuePointerDown(point);
        ui.input().QueuePointerUp(point);
        room.world.RunFrames(2);
    }

    // The names of the shown children of the action panel.
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (engine::GameObject* child : room.manager->gameUI->children())
            if (child->activeSelf()) shown.push_back(child->name());
        return shown;
    }

    // The table actions sent (the path's last part) with their amount field, if any.
    std::vector<std::string> Actions() const {
        std::vector<std::string> sent;
        const auto& all = room.http.Sent();
        for (std::size_t i = mark_; i < all.size(); ++i) {
            const engine::HttpRequest& request = all[i].request;
            const std::string& url = request.url;
            std::string line = url.substr(url.rfind('/') + 1);
            for (const auto& [name, value] : request.form)
                if (name == "amount" || name == "buyIn") line += " " + name + "=" + value;
            sent.push_back(line);
        }
        return sent;
    }

    ShippedRoom room;
    engine::ui::UiSystem ui{room.world};
    RaiseController* panels = nullptr;
    SliderDataController* slider = nullptr;

  private:
    std::size_t mark_ = 0;
};

// Each button sends its one request at once, amounts with a point whatever the locale.
TEST_F(BettingControls, EachButtonSendsItsRequestInTheSameFrame) {
    using Action = ActionButton::Kind;
    using Amount = AmountButton::Kind;
    using Bar = BarButton::Kind;
    struct Case {
        const char* name;
        std::function<TableButton&()> add;
        std::string sent;
    };
    const std::vector<Case> cases = {
        {"Check", [&]() -> TableButton& { return Add<ActionButton>(Action::Check); }, "check"},
        {"Fold", [&]() -> TableButton& { return Add<ActionButton>(Action::Fold); }, "fold"},
        {"AllIn", [&]() -> TableButton& { return Add<ActionButton>(Action::AllIn); }, "all_in"},
        {"Call", [&]() -> TableButton& { return Add<ActionButton>(Action::Call); }, "call"},
        {"Bet", [&]() -> TableButton& { return Add<AmountButton>(Amount::Bet); },
         "bet amount=1234.5"},
        {"Raise", [&]() -> TableButton& { return Add<AmountButton>(Amount::Raise); },
         "raise amount=1234.5"},
        {"ToLobby", [&]() -> TableButton& { return Add<BarButton>(Bar::ToLobby); }, "leave_room"},
        {"Stop", [&]() -> TableButton& { return Add<BarButton>(Bar::Stop); }, "stop_playing"},
        {"ToWaitList", [&]() -> TableButton& { return Add<BarButton>(Bar::ToWaitList); },
         "join_waiting_list buyIn=200"},
        {"LeaveWaitList", [&]() -> TableButton& { return Add<BarButton>(Bar::LeaveWaitList); },
         "leave_waiting_list"},
    };
    slider->amount = Decimal::Parse("1234.5");
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    for (const Case& c : cases) {
        Mark();
        c.add().Click();
        EXPECT_EQ(Actions(), std::vector<std::string>{c.sent}) << c.name;
    }
    std::locale::global(previous);
}

// Pot and half pot: all in when the own stack is no more than the amount, else the amount (the
// exact half of an odd pot).
TEST_F(BettingControls, PotAndHalfPotSendTheAmountOrGoAllIn) {
    struct Case {
        AmountButton::Kind kind;
        const char* pot;
        const char* stack;
        std::string sent;
    };
    const std::vector<Case> cases = {
        {AmountButton::Kind::Pot, "1000", "1000", "all_in"},
        {AmountButton::Kind::Pot, "1000", "1001", "bet amount=1000"},
        {AmountButton::Kind::HalfPot, "25", "100", "bet amount=12.5"},
        {AmountButton::Kind::HalfPot, "25", "12.5", "all_in"},
        {AmountButton::Kind::HalfPot, "25", "12.6", "bet amount=12.5"},
    };
    UserViewController* own = room.manager->playerController.Get();
    ASSERT_NE(own, nullptr);
    for (const Case& c : cases) {
        Mark();
        room.manager->shapeMoney = Decimal::Parse(c.pot);
        own->SetUserStack(Decimal::Parse(c.stack));
        Add<AmountButton>(c.kind).Click();
        EXPECT_EQ(Actions(), std::vector<std::string>{c.sent}) << c.pot << " " << c.stack;
    }
    EXPECT_TRUE(room.log.Contains("Pot"));
    EXPECT_TRUE(room.log.Contains("HalfPot"));
}

// The shipped buttons: the row sends fold, check, call and all in; Raise opens the raise panel,
// whose slider sets the amount and whose Raise button sends it.
TEST_F(BettingControls, TheShippedButtonsSendTheirRequests) {
    EXPECT_FALSE(room.log.Contains("no button at ")) << "a button of the layout is not wired";
    OwnTurn({.call = true, .check = true, .raise = true, .all_in = true, .fold = true});
    for (const auto& [button, sent] :
         std::vector<std::pair<std::string, std::string>>{{"GameUI/Fold", "fold"},
                                                          {"GameUI/Check", "check"},
                                                          {"GameUI/Call", "call"},
                                                          {"GameUI/AllIn", "all_in"}}) {
        Mark();
        Tap(button);
        EXPECT_EQ(Actions(), std::vector<std::string>{sent}) << button;
    }

    Mark();
    Tap("GameUI/Rase");
    // 40 to 1,000 on steps of 5: half the slider is 520.
    Object("GameUI/RaisePanel/Slider").GetComponent<engine::ui::Slider>()->SetValue(0.5f);
    EXPECT_EQ(slider->meshRaise->text, "520");
    Tap("GameUI/RaisePanel/More");
    Tap("GameUI/RaisePanel/Raise");
    EXPECT_EQ(Actions(), std::vector<std::string>{"raise amount=525"});
}

// Opening a panel hides the row; Back (or a turn that ends) shows again exactly the buttons that
// were shown, and hides the panel.
TEST_F(BettingControls, ThePanelsSwapWithTheRowAndGiveItBackAsItWas) {
    OwnTurn({.call = true, .raise = true, .fold = true});
    const std::vector<std::string> row = {"Fold", "Call", "Rase"};
    ASSERT_EQ(Shown(), row);

    // Each amount slider knows whether it is in use.
    const AmountSlider* raiseSlider =
        Object("GameUI/RaisePanel/Slider").GetComponent<AmountSlider>();
    const AmountSlider* betSlider = Object("GameUI/BetPanel/Slider").GetComponent<AmountSlider>();
    ASSERT_TRUE(raiseSlider && betSlider);
    EXPECT_EQ(raiseSlider->component.Get(), slider->raiseSlider.Get());
    EXPECT_EQ(betSlider->component.Get(), slider->betSlider.Get());
    EXPECT_FALSE(raiseSlider->check);

    Tap("GameUI/Rase");
    EXPECT_EQ(Shown(), std::vector<std::string>{"RaisePanel"});
    EXPECT_TRUE(raiseSlider->check);
    EXPECT_FALSE(betSlider->check);
    Tap("GameUI/RaisePanel/Close");
    EXPECT_EQ(Shown(), row);
    EXPECT_FALSE(raiseSlider->check);

    Tap("GameUI/Rase");
    auto& back = Object("GameUI/RaisePanel").AddComponent<AmountButton>();
    room.HandContext(back);
    back.kind = AmountButton::Kind::Back;
    back.Click();
    EXPECT_EQ(Shown(), row);
    EXPECT_TRUE(panels->buttons.empty());

    // The own action panel closes while the raise panel is open: the row is restored in it.
    Tap("GameUI/Rase");
    room.manager->SetGameUI(false);
    EXPECT_FALSE(room.manager->gameUI->activeSelf());
    EXPECT_EQ(Shown(), row);

    // Another player's turn while the panel is open, then the own turn again: the row that turn
    // allows, with no panel over it.
    room.manager->SetGameUI(true);
    Tap("GameUI/Rase");
    NextPlayerEventObject other;
    other.playerId = 1;
    room.root->GetComponent<RoomHandler>()->SetNextPlayerEvent(other);
    EXPECT_FALSE(room.manager->gameUI->activeSelf());
    EXPECT_TRUE(panels->buttons.empty());
    OwnTurn({.check = true, .bet = true, .fold = true});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Fold", "Check", "Bet"}));
}

// A panel opened twice before Back keeps the states of the first opening.
TEST_F(BettingControls, ASecondOpeningKeepsTheFirstStates) {
    OwnTurn({.check = true, .bet = true, .fold = true});
    panels->EnableBetController();
    panels->EnableRaiseController();
    panels->EnableButton();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Fold", "Check", "Bet"}));
}

// The bet panel offers Pot and Half pot only while there is a pot.
TEST_F(BettingControls, TheBetPanelShowsThePotShortcutsOnlyWithAPot) {
    OwnTurn({.check = true, .bet = true, .fold = true});
    engine::GameObject& pots = Object("GameUI/BetPanel/Pots");
    Tap("GameUI/Bet");
    EXPECT_TRUE(Object("GameUI/BetPanel").activeSelf());
    EXPECT_FALSE(pots.activeSelf());
    Tap("GameUI/BetPanel/Close");

    room.manager->shapeMoney = Decimal(300);
    Tap("GameUI/Bet");
    ASSERT_TRUE(pots.activeInHierarchy());
    Mark();
    Tap("GameUI/BetPanel/Pots/HalfPot");
    Tap("GameUI/BetPanel/Pots/Pot");
    Tap("GameUI/BetPanel/Bet");
    EXPECT_EQ(Actions(),
              (std::vector<std::string>{"bet amount=150", "bet amount=300", "bet amount=10"}));
    Tap("GameUI/BetPanel/Close");
    EXPECT_FALSE(pots.activeSelf());
}

// At the top of the slider the Raise button gives way to All in and both amounts read "All In";
// below it the Raise button comes back; a panel opened again starts from its minimum.
TEST_F(BettingControls, TheMaximumSwapsTheRaiseButtonForAllIn) {
    OwnTurn({.call = true, .raise = true, .fold = true});
    Tap("GameUI/Rase");
    engine::GameObject& raise = Object("GameUI/RaisePanel/Raise");
    engine::GameObject& allIn = Object("GameUI/RaisePanel/AllIn");
    auto* bar = Object("GameUI/RaisePanel/Slider").GetComponent<engine::ui::Slider>();

    bar->SetValue(1.0f);
    EXPECT_EQ(slider->amount, Decimal(1000));
    EXPECT_TRUE(allIn.activeSelf());
    EXPECT_FALSE(raise.activeSelf());
    EXPECT_EQ(slider->viewerMeshRaise->text, "All In");
    EXPECT_TRUE(slider->viewerMeshRaise->gameObject().activeSelf());
    EXPECT_FALSE(slider->meshRaise->gameObject().activeSelf());
    Mark();
    Tap("GameUI/RaisePanel/AllIn");
    EXPECT_EQ(Actions(), std::vector<std::string>{"all_in"});

    bar->SetValue(0.9f);
    EXPECT_FALSE(allIn.activeSelf());
    EXPECT_TRUE(raise.activeSelf());
    EXPECT_TRUE(slider->meshRaise->gameObject().activeSelf());

    bar->SetValue(1.0f);
    Tap("GameUI/RaisePanel/Close");
    Tap("GameUI/Rase");
    EXPECT_EQ(bar->value(), 0.0f);
    EXPECT_EQ(slider->amount, Decimal(40));
    EXPECT_TRUE(raise.activeSelf());
    EXPECT_FALSE(allIn.activeSelf());
}

// Without the row or a panel the panel operations leave everything as it is.
TEST(RaiseControllerAlone, WithoutItsPartsDoesNothing) {
    engine::World world;
    engine::GameObject& button = world.CreateObject("Button");
    engine::GameObject& panel = world.CreateObject("Panel");
    panel.SetActive(false);
    auto& controller = world.CreateObject("Controller").AddComponent<RaiseController>();
    controller.EnableRaiseController();
    controller.EnableBetController();
    EXPECT_TRUE(button.activeSelf());

    controller.uiButtons = {&button};
    controller.raiseController = &panel;
    controller.EnableBetController();  // no bet panel
    EXPECT_TRUE(button.activeSelf());
    controller.EnableRaiseController();
    EXPECT_FALSE(button.activeSelf());
    EXPECT_TRUE(panel.activeSelf());
    controller.EnableButton();  // no bet panel: the raise panel stays
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(button.activeSelf());
}

// Lock chat toggles the suppression of chat bubbles: a second press lifts it.
TEST_F(BettingControls, LockChatToggles) {
    std::vector<bool> locks;
    Provider::Instance()->EventManager()->OnLockChat.Add([&](bool lock) { locks.push_back(lock); });
    auto& button = room.world.CreateObject("Button").AddComponent<ChatLockButton>();
    room.HandContext(button);
    button.Click();
    button.Click();
    EXPECT_EQ(locks, (std::vector<bool>{true, false}));
    EXPECT_FALSE(room.manager->LockChat);
}

// The screenshot button during the own turn only plays the blocked sound.
TEST_F(BettingControls, TheScreenShotButtonDuringTheTurnOnlyPlaysTheBlockedSound) {
    auto recording = std::make_unique<engine::audio::RecordingAudioBackend>();
    engine::audio::RecordingAudioBackend* backend = recording.get();
    auto previous = engine::audio::SetBackend(std::move(recording));
    {
        engine::GameObject& sound = room.world.CreateObject("Sound");
        auto& audio = sound.AddComponent<AudioManager>();
        audio.sfx = &sound.AddComponent<engine::audio::AudioSource>();
        for (std::size_t i = 0; i < kAudioClipNames.size(); ++i)
            audio.audioClip[i] = backend->MakeClip(std::string(kAudioClipNames[i]), 0.1);
        OwnTurn({.call = true, .fold = true});
        room.world.RunFrames(2);
        const std::size_t before = backend->Played().size();
        Add<BarButton>(BarButton::Kind::ScreenShot).Click();
        room.world.RunFrames(2);
        const std::vector<std::string> played = backend->Played();
        EXPECT_EQ(
            std::vector<std::string>(played.begin() + static_cast<long>(before), played.end()),
            std::vector<std::string>{"Qz_poker_Blocked"});
        EXPECT_EQ(PopupViewManager::Instance()->gamePopUpHolder.size(), 0u);
        room.world.DestroyImmediate(sound);
    }
    engine::audio::SetBackend(std::move(previous));
}

// Rebuy opens one buy-in window, whose step buttons move the buy-in by a small bet within its
// bounds.
TEST_F(BettingControls, RebuyOpensOneBuyInWindowWithItsStepButtons) {
    auto& rebuy = Add<BarButton>(BarButton::Kind::Rebuy);
    rebuy.Click();
    room.world.RunFrames(2);
    rebuy.Click();
    room.world.RunFrames(2);
    const std::vector<SitDownController*> windows =
        room.world.FindObjectsOfType<SitDownController>();
    ASSERT_EQ(windows.size(), 1u) << room.log.All();
    SitDownController& window = *windows.front();
    engine::GameObject* panel = window.gameObject().FindChild("Panel");
    ASSERT_NE(panel, nullptr);
    const Decimal top = window.rate;
    ASSERT_EQ(top, window.maxRate);

    struct Step {
        const char* button;
        Decimal rate;
    };
    for (const Step& step :
         {Step{"More", top}, Step{"Less", top - window.bigBlind},
          Step{"Less", top - window.bigBlind * 2}, Step{"More", top - window.bigBlind}}) {
        engine::GameObject* button = panel->FindChild(step.button);
        ASSERT_NE(button, nullptr) << step.button;
        Tap(*button);
        EXPECT_EQ(window.rate, step.rate) << step.button;
    }
}

}  // namespace
}  // namespace table_test

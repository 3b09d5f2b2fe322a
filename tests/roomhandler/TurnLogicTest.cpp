/*
 * Checks how a turn told by the server becomes the action panel: which buttons show, how the
 * amount is bounded, and when a pre-selected action is sent. Most tests go through Turn, which
 * hands the room handler a next-player event; one drives the table state directly to show that the
 * choice hangs on the state and not on the handler. The outcome is read from the panel's objects,
 * the amount model, the recorded messages and the requests sent. The own player sits on slot 2
 * with 1,230 and one opponent on slot 4.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RoomFixture.h"
#include "engine/prefs/Prefs.h"

namespace {

using roomtest::kOwnId;

// Looks for each name anywhere in the text. None of the six names contains another, so "call fold"
// cannot set all_in by accident. A misspelt name sets nothing and raises no error.
Actions Allowed(const std::string& names) {
    Actions a;
    a.call = names.find("call") != std::string::npos;
    a.check = names.find("check") != std::string::npos;
    a.raise = names.find("raise") != std::string::npos;
    a.bet = names.find("bet") != std::string::npos;
    a.all_in = names.find("all_in") != std::string::npos;
    a.fold = names.find("fold") != std::string::npos;
    return a;
}

class TurnLogicTest : public roomtest::RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        // Vibration is switched on in the prefs so that the tests can count it for the own turn.
        engine::Prefs::Get().SetInt("Vibration", 1);
        own = &Seat(2, kOwnId, Decimal(1230));
        Seat(4, 900001, Decimal(2500));
        // The base SetUp leaves the user state at Room, and a pre-selected action fires only while
        // the own player is playing.
        Holder().userState = UserState::Play;
    }

    // The defaults stand for a turn with nothing to match and a last raise equal to the small bet
    // of 100.
    void Turn(int playerId, const std::string& allowed, const Decimal& lastRaise = 100,
              const Decimal& currentBet = 0) {
        NextPlayerEventObject turn;
        turn.playerId = playerId;
        turn.actions = Allowed(allowed);
        turn.lastRaiseAmount = lastRaise;
        turn.currentBetAmount = currentBet;
        handler->SetNextPlayerEvent(turn);
    }

    // The buttons shown, in the order Call, Check, Bet, AllIn, Fold, Raise.
    std::string Buttons() const {
        // One character per button, so "x...xx" means Call, Fold and Raise are shown. The whole
        // string is compared, which also catches a button that should have stayed hidden.
        std::string shown;
        for (const auto* button :
             {&table->Call, &table->Check, &table->Bet, &table->AllIn, &table->Fold, &table->Raise})
            shown += (*button)->activeSelf() ? "x" : ".";
        return shown;
    }

    // Ticks the pre-selection box of that action, as a click does.
    void PreSelect(CheckBoxState state) {
        // Each call adds one more box to the group and the earlier ones stay, so a test that loops
        // over choices ends with several.
        engine::GameObject& box = world.CreateObject("Box");
        auto& toggle = box.AddComponent<engine::ui::Toggle>();
        auto& button = box.AddComponent<CheckBoxButton>();
        button.state = state;
        HandContext(button);
        boxes->boxes.push_back(&toggle);
        toggle.SetIsOn(true);
        // A failed ASSERT leaves just this helper, not the test that called it. The test goes on
        // with whatever choice is set.
        ASSERT_EQ(boxes->checkBoxState, state);
    }

    UserViewController* own = nullptr;
};

TEST_F(TurnLogicTest, TheOwnTurnOffersWhatTheServerAllowsAndBoundsTheRaise) {
    // This amount already lies in front of the seat and counts towards the bet to match, so the
    // upper bound is 1230 - 300 + 100 = 1030. The lower bound is the last raise, 200.
    own->SetShapeData(Decimal(100));  // the big blind in front of the seat
    Turn(kOwnId, "call raise fold", Decimal(200), Decimal(300));
    EXPECT_TRUE(table->gameUI->activeSelf());
    EXPECT_EQ(Buttons(), "x...xx");
    EXPECT_EQ(slider->sliderState, SliderState::Raise);
    EXPECT_EQ(slider->minAmount.ToString(), "200");
    EXPECT_EQ(slider->maxAmount.ToString(), "1030") << "stack - bet to match + own bet";
    EXPECT_EQ(slider->amount.ToString(), "200");
    EXPECT_TRUE(table->userMove);
    EXPECT_EQ(vibrations->count, 1);
    EXPECT_EQ(Told(IncomingMessage::NextPlayer), std::vector<std::string>{"5001 0"});
    EXPECT_TRUE(Requests().empty()) << "nothing pre-selected, nothing sent";

    // The opponent's turn has to undo the own one: the move flag falls, and the waiting panel
    // takes the place of the action panel.
    Turn(900001, "call raise fold");
    EXPECT_FALSE(table->userMove);
    EXPECT_TRUE(table->waitUi->activeSelf()) << "the waiting panel while another player acts";
    EXPECT_FALSE(table->gameUI->activeSelf());
}

TEST_F(TurnLogicTest, ButtonsFollowTheRoomAndTheStack) {
    struct Case {
        const char* allowed;
        bool allInRoom;
        int stack;
        const char* buttons;
    };
    // The stack of 99 is one below the small bet of 100, the nearest value that takes Raise away.
    // In an all-in room Call and Raise stay hidden although the server allows them.
    const Case cases[] = {
        {"check bet all_in fold", false, 1230, ".xxxx."},
        {"call raise all_in fold", false, 1230, "x..xxx"},
        {"call raise all_in fold", false, 99, "x..xx."},   // below the small bet: no raise
        {"call raise all_in fold", true, 1230, "...xx."},  // all-in room: All-in and Fold
    };
    for (const Case& c : cases) {
        // The panels are closed first, so a button left over from the case before cannot pass for
        // one of this case.
        table->DisableAllUI();
        application->allInRoom = c.allInRoom;
        own->SetUserStack(Decimal(c.stack));
        Turn(kOwnId, c.allowed);
        EXPECT_EQ(Buttons(), c.buttons) << c.allowed << (c.allInRoom ? " all-in room" : "");
    }
}

TEST_F(TurnLogicTest, ABetTurnIsBoundedByTheWholeStack) {
    Turn(kOwnId, "check bet all_in fold", Decimal(500), Decimal(0));
    EXPECT_EQ(slider->sliderState, SliderState::Bet);
    // A bet starts at the small bet of 100, not at the last raise of 500 handed in above. With
    // nothing to match, the whole stack is the upper bound.
    EXPECT_EQ(slider->minAmount.ToString(), "100");
    EXPECT_EQ(slider->maxAmount.ToString(), "1230");

    // Relies on the turn before it having set the state to Bet. This one allows neither a bet nor
    // a raise and so has to leave it.
    Turn(kOwnId, "call all_in fold", Decimal(500), Decimal(300));
    EXPECT_EQ(slider->sliderState, SliderState::Bet) << "neither bet nor raise: state kept";
}

TEST_F(TurnLogicTest, APreSelectedActionFiresOnceAndIsCleared) {
    struct Case {
        CheckBoxState choice;
        const char* allowed;
        const char* sent;
    };
    // A choice that is not allowed falls back to the nearest one that is: check-or-fold folds when
    // there is a bet to call, Call goes all-in when that is the one way to stay in, and Call
    // checks when there is nothing to call. A plain Check has no such fallback, so nothing is
    // sent, yet the choice is cleared all the same.
    const Case cases[] = {
        {CheckBoxState::ChkFd, "call raise fold", "fold"},
        {CheckBoxState::Check, "call raise fold", ""},
        {CheckBoxState::Call, "fold all_in", "all_in"},
        {CheckBoxState::Call, "check bet fold", "check"},
        {CheckBoxState::AllIn, "call fold all_in", "all_in"},
    };
    for (const Case& c : cases) {
        // The requests of earlier cases stay recorded, so each case counts what it adds.
        const std::size_t before = Requests().size();
        PreSelect(c.choice);
        Turn(kOwnId, c.allowed);
        const auto sent = Requests();
        EXPECT_EQ(sent.size() - before, std::string(c.sent).empty() ? 0u : 1u)
            << CheckBoxStateName(c.choice) << " with " << c.allowed;
        // In the case that sends nothing, the last request would be the one of the case before, so
        // it is not compared.
        if (sent.size() > before) {
            EXPECT_EQ(sent.back(), c.sent);
        }
        EXPECT_EQ(boxes->checkBoxState, CheckBoxState::None);
        EXPECT_TRUE(table->gameUI->activeSelf()) << "the panel stays open after the request";
    }
}

// The choice follows the table's state, whoever tells it of the turn: it fires when the turn
// passes to the own player while he plays, and neither on another's turn, while he does not play,
// nor for the turn under way of a table rebuilt after a join.
TEST_F(TurnLogicTest, APreSelectedActionFiresOnlyWhenTheStatePassesTheTurnToTheOwnPlayer) {
    struct Case {
        const char* what;
        UserState own;
        std::function<void(TableState&)> tell;
        bool sent;
    };
    // The inner function holds the id by value because it is called long after turnOf has
    // returned. It speaks to the table state directly, past the room handler.
    const auto turnOf = [](int id) {
        return [id](TableState& state) {
            state.NextTurn(id, Allowed("check fold"), Decimal(100), Decimal(), Decimal(100));
        };
    };
    const Case cases[] = {
        {"the own turn", UserState::Play, turnOf(kOwnId), true},
        {"another's turn", UserState::Play, turnOf(900001), false},
        {"the own turn while he waits to play", UserState::SitIn, turnOf(kOwnId), false},
        {"a table rebuilt on the own turn", UserState::Play,
         [this](TableState& state) {
             // A copy of the game info with the turn already set to the own player. Rebuild takes
             // it over as the present state, which must not count as the turn passing to him.
             GameInfo game = *Holder().gameInfo;
             game.currentPlayerId = kOwnId;
             game.actions = Allowed("check fold");
             state.Rebuild(9, game);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = Requests().size();
        Holder().userState = c.own;
        PreSelect(CheckBoxState::Check);
        c.tell(table->State());
        EXPECT_EQ(Requests().size() - before, c.sent ? 1u : 0u);
        // A choice that did not fire has to stay ticked, unlike one that was tried on the own turn
        // and not allowed.
        EXPECT_EQ(boxes->checkBoxState, c.sent ? CheckBoxState::None : CheckBoxState::Check);
        // Clears the choice the unsent cases leave behind, so the next case starts with none.
        boxes->AllToDefault();
    }
}

TEST_F(TurnLogicTest, AnotherTurnWhileFoldedClosesEveryPanel) {
    // The waiting panel is opened first, or finding it closed at the end would prove nothing.
    table->EnableWaitUI(true);
    Holder().userState = UserState::Fold;
    Turn(900001, "call raise fold");
    EXPECT_FALSE(table->waitUi->activeSelf());
    EXPECT_FALSE(table->gameUI->activeSelf());
}

TEST_F(TurnLogicTest, ATurnBeforeTheSeatsAreBuiltOnlyStartsTheClock) {
    // Without places there is no seat to act for. The turn is still told once on the bus, but no
    // panel opens, no move is marked and the phone does not vibrate.
    table->placesGame.clear();
    Turn(kOwnId, "call raise fold");
    EXPECT_EQ(Told(IncomingMessage::NextPlayer).size(), 1u);
    EXPECT_FALSE(table->gameUI->activeSelf());
    EXPECT_FALSE(table->userMove);
    EXPECT_EQ(vibrations->count, 0);
}

}  // namespace

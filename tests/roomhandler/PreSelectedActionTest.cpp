/*
 * Checks how the actions allowed on a turn decide what the player is offered and what a choice
 * made in advance sends. The first tests pass sets of allowed actions to PreSelectedAction,
 * TurnAmountOf and TurnButtonsOf and compare plain results, without a table. The rest build a
 * CheckBoxController with four boxes, tap or restore them, and read back the group's state, the
 * ticks and the stored preferences. Those three have to agree after each choice, since a reconnect
 * restores the choice from what was stored.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Toggle.h"
#include "support/PlayerChannelDoubles.h"
#include "support/StateHolders.h"
#include "table/CheckBoxController.h"
#include "table/TableContext.h"
#include "table/TurnRules.h"

namespace {

// Looks for each name anywhere in the text, so order and separators do not matter. "call" does not
// switch on all_in, because the search includes the underscore.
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

TEST(PreSelectedAction, EachChoiceSendsWhatTheTurnAllows) {
    using S = CheckBoxState;
    using A = TableAction;
    struct Case {
        S choice;
        const char* allowed;
        // Empty when the choice sends nothing on this turn.
        std::optional<A> sent;
    };
    // ChkFd checks if it can and folds otherwise, while Check sends nothing once there is a bet to
    // call. Call takes the first action allowed in the order check, call, all-in: "check call
    // fold" gives Check and "fold all_in" gives AllIn.
    const Case cases[] = {
        {S::None, "check fold all_in", std::nullopt},
        {S::ChkFd, "check fold all_in", A::Check},
        {S::ChkFd, "call fold all_in", A::Fold},
        {S::Check, "check fold", A::Check},
        {S::Check, "call fold all_in", std::nullopt},
        {S::Call, "check call fold", A::Check},
        {S::Call, "call fold all_in", A::Call},
        {S::Call, "fold all_in", A::AllIn},
        {S::Fold, "check fold", A::Fold},
        {S::AllIn, "call fold all_in", A::AllIn},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreSelectedAction(c.choice, Allowed(c.allowed)), c.sent)
            << CheckBoxStateName(c.choice) << " with " << c.allowed;
    }
}

TEST(TurnRules, TheAmountPanelAndItsMinimumFollowTheAllowedActions) {
    struct Case {
        const char* allowed;
        const char* lastRaise;
        // Empty when neither bet nor raise is allowed; the minimum is then 0.
        std::optional<SliderState> state;
        const char* min;
    };
    // A bet starts at the small bet of 100 whatever the last raise was. A raise starts at the
    // larger of the last raise and the small bet: 300 against 100 gives 300, and 50 against 100
    // gives 100.
    const Case cases[] = {
        {"bet check fold", "300", SliderState::Bet, "100"},
        {"raise call fold", "300", SliderState::Raise, "300"},
        {"raise call fold", "100", SliderState::Raise, "100"},  // equal to the small bet
        {"raise call fold", "50", SliderState::Raise, "100"},
        {"call fold all_in", "300", std::nullopt, "0"},
    };
    for (const Case& c : cases) {
        const TurnAmount amount =
            TurnAmountOf(Allowed(c.allowed), Decimal::Parse(c.lastRaise), Decimal(100));
        EXPECT_EQ(amount.sliderState, c.state) << c.allowed << " " << c.lastRaise;
        EXPECT_EQ(amount.minAmount.ToString(), c.min) << c.allowed << " " << c.lastRaise;
    }
}

TEST(TurnRules, ButtonsFollowTheAllowedActionsTheRoomAndTheStack) {
    const Actions all = Allowed("call check raise bet all_in fold");
    const TurnButtons open = TurnButtonsOf(all, false, Decimal(5000), Decimal(100));
    EXPECT_EQ(open.call, true);
    EXPECT_EQ(open.check, true);
    EXPECT_EQ(open.bet, true);
    EXPECT_EQ(open.raise, true);
    EXPECT_EQ(open.allIn, true);
    EXPECT_EQ(open.fold, true);

    const TurnButtons some = TurnButtonsOf(Allowed("call fold"), false, Decimal(5000), 100);
    EXPECT_EQ(some.check, false);
    EXPECT_EQ(some.raise, false);
    EXPECT_EQ(some.allIn, false);

    // 99 is one below the small bet of 100. The same call with a stack of 5000 allowed the raise
    // above, so the stack alone makes the difference.
    const TurnButtons shortStack = TurnButtonsOf(all, false, Decimal(99), Decimal(100));
    EXPECT_EQ(shortStack.raise, false) << "no raise with a stack below the small bet";

    // The second argument marks an all-in room, where only all-in and fold are offered although
    // all six actions are allowed.
    const TurnButtons allInRoom = TurnButtonsOf(all, true, Decimal(5000), Decimal(100));
    EXPECT_EQ(allInRoom.allIn, true);
    EXPECT_EQ(allInRoom.fold, true);
    EXPECT_FALSE(allInRoom.call || allInRoom.check || allInRoom.bet || allInRoom.raise)
        << "an all-in room leaves the other buttons as they are";
}

// The group of boxes as a table layout holds it, with the running hand "g-7".
class CheckBoxTest : public ::testing::Test {
  protected:
    CheckBoxTest() {
        // The holders have to exist before the next line reaches for PlayerHolder::Instance().
        testsupport::AddStateHolders(world);
        PlayerHolder::Instance()->gameInfo->gameId = "g-7";
        group = &world.CreateObject("CheckBoxes").AddComponent<CheckBoxController>();
        // The order of the states fixes each box's index, which kChkFd to kFold and the strings
        // from Ticks rely on.
        for (CheckBoxState state : {CheckBoxState::ChkFd, CheckBoxState::Check, CheckBoxState::Call,
                                    CheckBoxState::Fold}) {
            engine::GameObject& box = world.CreateObject(std::string(CheckBoxStateName(state)));
            auto& toggle = box.AddComponent<engine::ui::Toggle>();
            auto& button = box.AddComponent<CheckBoxButton>();
            button.state = state;
            group->boxes.push_back(&toggle);
        }
        // Made once the group holds its boxes, then handed to each button before a test taps one.
        context = table::HandTableContext(world, group->gameObject());
        for (const auto& box : group->boxes)
            box->gameObject().GetComponent<CheckBoxButton>()->UseTableContext(context);
    }

    // A tap on a box: its toggle flips and tells the box.
    void Tap(int box) { group->boxes[box]->SetIsOn(!group->boxes[box]->isOn()); }
    CheckBoxButton& Button(int box) {
        return *group->boxes[box]->gameObject().GetComponent<CheckBoxButton>();
    }
    // One character for each box in group order, so ".x.." means that only Check is ticked.
    std::string Ticks() const {
        std::string ticks;
        for (const auto& box : group->boxes) ticks += box->isOn() ? "x" : ".";
        return ticks;
    }
    static std::string Stored(std::string_view key) { return engine::Prefs::Get().GetString(key); }

    // Declared before world, so it is in place before the boxes are made and outlives them.
    nettest::ScopedPrefs prefs;
    engine::World world;
    CheckBoxController* group = nullptr;
    std::shared_ptr<const TableContext> context;
};

constexpr int kChkFd = 0, kCheck = 1, kCall = 2, kFold = 3;

TEST_F(CheckBoxTest, OnlyTheLastChosenBoxStaysTickedAndIsStoredWithTheHand) {
    // Fold is chosen first so that choosing Check has a tick to remove.
    Tap(kFold);
    Tap(kCheck);
    EXPECT_EQ(group->checkBoxState, CheckBoxState::Check);
    EXPECT_EQ(Ticks(), ".x..");
    EXPECT_EQ(Stored("waitui"), "Check");
    EXPECT_EQ(Stored("gameid"), "g-7");

    group->AllToDefault();
    EXPECT_EQ(group->checkBoxState, CheckBoxState::None);
    EXPECT_EQ(Ticks(), "....");
}

TEST_F(CheckBoxTest, AChoiceClearedBySecondClickOrByTheTableIsNotRestoredByAReconnect) {
    Tap(kCall);
    // The second tap switches the same box off, which has to overwrite the stored "Call" as well
    // as clear the tick.
    Tap(kCall);
    EXPECT_EQ(group->checkBoxState, CheckBoxState::None);
    EXPECT_EQ(Ticks(), "....");
    EXPECT_EQ(Stored("waitui"), "None") << "a reconnect in this hand finds no choice to restore";

    Tap(kChkFd);
    // "None" is already stored from the first half, so without this check the last one could pass
    // even if the tap had stored nothing.
    ASSERT_EQ(Stored("waitui"), "ChkFd");
    group->AllToDefault();  // the choice fired on the own turn
    EXPECT_EQ(Stored("waitui"), "None");
}

TEST_F(CheckBoxTest, ARestoredChoiceIsChosenAndTicked) {
    Tap(kCheck);
    // Restoring goes through the button's SetState instead of a tap, and still has to take the
    // tick away from Check.
    Button(kCall).SetState();
    EXPECT_EQ(group->checkBoxState, CheckBoxState::Call);
    EXPECT_EQ(Ticks(), "..x.");
    // Unlike a second tap, a second SetState keeps the choice.
    Button(kCall).SetState();
    EXPECT_EQ(group->checkBoxState, CheckBoxState::Call) << "restoring twice does not clear";
}

}  // namespace

// What the seat does with the records of the event bus: the action messages of a hand, the
// player's state when the table is built and when it changes, a player leaving, shown cards,
// the hand steps, chat lines and VIP changes.

#include "core/Helper.h"
#include "core/holders/PlayerHolder.h"
#include "data/records/ChatMessageData.h"
#include "engine/log/Log.h"
#include "table/LeftUIController.h"
#include "table/RoomGameManager.h"
#include "table/SeatObjects.h"
#include "table/UserViewController.h"

using table_seat::SetShown;
using table_seat::Shown;

// Without a formatter the full amount is used, so the chat line still goes out.
std::string UserViewController::ShortMoney(const Decimal& amount) const {
    const Helper* helper = context().Formatter();
    if (!helper) return amount.ToString();
    return helper->ConvertMoney(amount.ToString(), MoneyDisplayMode::MODE_SHORT, 0);
}

// An unknown room counts as not Sit'n'Go, so a stopping player is then cleared at once.
bool UserViewController::IsSitnGoRoom() const {
    const RoomInfo* room = context().Room();
    return room && room->gameType == "QZ_POKER_SITNGO";
}

// The seat follows the bus of the context it was shown with; a context handed while it is shown
// takes the place of the one it followed.
void UserViewController::Subscribe(bool subscribe) {
    if (subscribedWith_) {
        // Removal goes through the remembered context, not the current one: after a new context is
        // handed over, the handler still sits on the old bus.
        if (EventManager* bus = subscribedWith_->Bus())
            bus->OnPlayState.Remove(this, &UserViewController::OnPlayState);
        subscribedWith_.reset();
    }
    if (!subscribe) return;
    std::shared_ptr<const TableContext> with = sharedContext();
    EventManager* bus = with->Bus();
    // Nothing is remembered without a bus, so a later call can subscribe afresh.
    if (!bus) return;
    bus->OnPlayState.Add(this, &UserViewController::OnPlayState);
    // Holding the shared pointer keeps the context alive until the handler has been removed from
    // its bus.
    subscribedWith_ = std::move(with);
}

void UserViewController::TableContextHanded() {
    // A hidden seat needs nothing now: OnEnable subscribes with whichever context it has by then.
    if (!shown_) return;
    Subscribe(true);
    stack.FollowPlace();
}

void UserViewController::MessageHandler(const EventManager&, const MessageData& data) {
    if (userId == 0) return;
    // An amount that overflows ends only this message. Steps already done stay done, and the error
    // goes no further than the log.
    try {
        HandleMessage(data);
    } catch (const DecimalError& error) {
        engine::Log::Error("amount out of range for user " +
                           std::to_string(data.userId) + ": " + error.what());
    }
}

void UserViewController::HandleMessage(const MessageData& data) {
    const bool mine = data.userId == userId;
    // These three messages matter to seats other than the one named: the dealer marker and the
    // clock must go off here when they move to another player. They are therefore handled before
    // messages about other users are dropped.
    switch (data.message) {
        case IncomingMessage::DisableWheel:
            clock.SetStaticWheel(false);
            return;
        case IncomingMessage::Dealer:
            SetDealer(mine);
            return;
        case IncomingMessage::EnableWheel:
            if (mine) {
                clock.SetStaticWheel(true);
                // The record gives the seconds left, so a clock can join a turn midway: with a
                // turn of 20 and 15 left, it starts a quarter full.
                clock.SetRadialTimer(TurnSecondsLeft(data.amount));
            } else {
                clock.SetStaticWheel(false);
            }
            return;
        default:
            break;
    }
    if (!mine) return;
    RoomGameManager* table = context().Table();
    switch (data.message) {
        case IncomingMessage::StopPlaying:
            // In a Sit'n'Go the player stays on view for 4 more seconds at the river or showdown;
            // in other cases the seat is cleared immediately.
            if (const std::string& round = table_seat::Round(context());
                IsSitnGoRoom() && (round == "SHOWDOWN" || round == "RIVER")) {
                StartCoroutine(WaitAndSetPlaceToDefault(4), "WaitAndSetPlaceToDefault");
            } else {
                SetPlaceToDefault();
            }
            break;
        case IncomingMessage::Raise:
            // A zero amount skips the sound, pile and chat line, but the caption still appears and
            // the clock still stops.
            if (!data.amount.IsZero()) {
                context().Play(AudioClipName::Qz_poker_Raise);
                stack.UpdateViewUserChips();
                stack.SetUserChips(data.amount, SeatChips::kBetLandingSeconds);
                SendChatLine("Raise " + ShortMoney(data.raiseAmount));
            }
            stack.FlyToBet(data.amount);
            // Must come after UpdateViewUserChips, which hides the caption and shows the stack; in
            // the other order the caption would vanish at once.
            clock.ViewProgress("Raise");
            clock.SetStaticWheel(false);
            break;
        case IncomingMessage::AllIn:
            if (!data.amount.IsZero()) {
                context().Play(AudioClipName::Qz_poker_AllIn);
                stack.UpdateViewUserChips();
                // SetUserChips adds the bet on show to what it is given, so only the difference is
                // passed: with 900 in the model and 300 shown, 600 goes in and the pile is drawn
                // for 900.
                stack.SetUserChips(stack.BetInModel() - stack.shapeMoney,
                                   SeatChips::kBetLandingSeconds);
                SendChatLine("All in");
            }
            clock.ViewProgress("All in");
            clock.SetStaticWheel(false);
            stack.FlyToBet(data.amount);
            break;
        case IncomingMessage::Bet:
            if (!data.amount.IsZero()) {
                context().Play(AudioClipName::Qz_poker_Bet);
                stack.UpdateViewUserChips();
                stack.SetUserChips(data.amount, SeatChips::kBetLandingSeconds);
                SendChatLine("Bet " + ShortMoney(data.amount));
            }
            clock.ViewProgress("Bet");
            clock.SetStaticWheel(false);
            stack.FlyToBet(data.amount);
            break;
        case IncomingMessage::Fold:
            context().Play(AudioClipName::Qz_poker_Fold);
            SendChatLine("Fold");
            clock.ViewProgress("Fold");
            clock.SetStaticWheel(false);
            SetUserToGrayScale();
            // Only the own player has a rebuy button and face-up game cards to put away; the card
            // backs below go for whoever folds.
            if (IsOwnSeat()) {
                SetOwnUserState(UserState::Fold);
                if (table && CanRebuy(table->GetUserChips())) table->SetRebuyButton(true);
                cards.HideGameKindCards();
            }
            cards.SetCards(false, 0);
            isDisable = true;
            break;
        case IncomingMessage::Check:
            context().Play(AudioClipName::Qz_poker_Check);
            SendChatLine("Check");
            clock.ViewProgress("Check");
            clock.SetStaticWheel(false);
            break;
        case IncomingMessage::Call:
            if (!data.amount.IsZero()) {
                context().Play(AudioClipName::Qz_poker_Call);
                stack.UpdateViewUserChips();
                stack.SetUserChips(data.amount, SeatChips::kBetLandingSeconds);
                SendChatLine("Call");
                // Unlike a raise or bet, a call of zero sends no chips flying.
                stack.FlyToBet(data.amount);
            }
            // Joins only a sequence that has already begun. The blinds add their player without
            // this check, so they can start one.
            if (table && !table->userSequence.empty()) table->AddUserToSequence(userId);
            clock.ViewProgress("Call");
            clock.SetStaticWheel(false);
            break;
        case IncomingMessage::NextPlayer: {
            clock.SetStaticWheel(true);
            const bool own = IsOwnSeat();
            if (own) context().Play(AudioClipName::Qz_poker_YourTurn);
            // A new turn gets the room's whole turn time, as no seconds left are taken from the
            // message.
            clock.SetRadialTimer(clock.TurnSeconds());
            if (own && table && context().OwnState() == UserState::Play)
                table->EnableWaitUI(false);
            if (table && !table->userSequence.empty()) table->AddUserToSequence(userId);
            break;
        }
        case IncomingMessage::BigBlind:
        case IncomingMessage::SmallBlind: {
            const bool big = data.message == IncomingMessage::BigBlind;
            stack.UpdateViewUserChips();
            stack.FlyToBet(data.amount);
            if (table) table->AddUserToSequence(userId);
            // The form without a delay draws the blind's pile at once, while raises, bets and
            // calls wait for the chips to land.
            stack.SetUserChips(data.amount);
            clock.ViewProgress(big ? "Big Blind" : "Small Blind");
            SendChatLine(big ? "made Big Blind" : "made Small Blind");
            SetShown(big ? bBIcon : sbIcon, true);
            break;
        }
        case IncomingMessage::SitOut:
            // Once the table has a winner state the sit-out is shown straight away; otherwise the
            // seat only notes it for the next round and looks unchanged.
            if (table && table->winnerState != WinnerState::None) {
                if (IsOwnSeat()) SetOwnUserState(UserState::SitIn);
                StartCoroutine(ViewSitOut(), "ViewSitOut");
            } else {
                playerState = PlayerState::SitOutNextRound;
            }
            break;
        case IncomingMessage::SitBack:
            // Only a player already marked as sitting out has a look to undo; a sit-out that was
            // merely noted leaves nothing on the seat to restore.
            if (table && table->winnerState != WinnerState::None &&
                playerState == PlayerState::SitOut) {
                playerState = PlayerState::SitIn;
                SetUserToNormal();
                SetShown(afkState, false);
                stack.ShowStack(true);
                clock.HideCaption();
                LeftUIController* panel = context().LeftPanel();
                if (panel && IsOwnSeat()) panel->DisableSitout();
            }
            // Runs whatever the state, so a sit-out display still under way cannot finish after
            // the player is back.
            StopCoroutine("ViewSitOut");
            break;
        case IncomingMessage::SitOutNow:
            if (IsOwnSeat()) {
                SetOwnUserState(UserState::SitIn);
                if (LeftUIController* panel = context().LeftPanel())
                    panel->EnableSitoutCheckbox(true);
            }
            // A repeated message must not start the sit-out display again.
            if (playerState != PlayerState::SitOut) {
                playerState = PlayerState::SitOut;
                StartCoroutine(ViewSitOut(), "ViewSitOut");
            }
            break;
        case IncomingMessage::Winner:
            // This caption fades at 0.2 a second, so it lasts about 5 seconds, against under 2 for
            // the other actions at 0.6.
            clock.ViewProgress("Winner");
            if (data.text) {
                SendChatLine(*data.text);
                clock.ShowResult(*data.text);
            }
            clock.ShowWinner();
            if (IsOwnSeat()) context().Play(AudioClipName::Qz_poker_Winner, 2);
            break;
        case IncomingMessage::NoMoney:
            if (IsOwnSeat()) {
                SetOwnUserState(UserState::NoMoney);
                if (LeftUIController* panel = context().LeftPanel()) panel->DisableSitout();
            }
            playerState = PlayerState::NoMoney;
            break;
        case IncomingMessage::EnableUser:
            SetUserToNormal();
            clock.HideCaption();
            // While the sit-out marker is up, it keeps the stack's place.
            if (!Shown(afkState)) stack.ShowStack(true);
            break;
        case IncomingMessage::Gets:
            if (data.text) {
                SendChatLine(*data.text);
                clock.ShowResult(*data.text);
            }
            if (IsOwnSeat()) context().Play(AudioClipName::SomeWin, 2);
            break;
        case IncomingMessage::UpdateUserShape:
            // The record holds an increase, applied after the landing delay: a bet of 50 with 30
            // becomes 80.
            StartCoroutine(stack.UpdateShape(data.amount), "UpdateShape");
            break;
        case IncomingMessage::SetUserShape:
            // Here the record holds the total, drawn at once: a bet of 50 with 30 becomes 30.
            stack.SetShapeData(data.amount);
            break;
        case IncomingMessage::BigBlindIcon:
            SetShown(bBIcon, true);
            break;
        case IncomingMessage::SmallBlindIcon:
            SetShown(sbIcon, true);
            break;
        // Nothing to do for these: the wheel and dealer messages have already returned from the
        // first switch, and the others change nothing on the seat here.
        case IncomingMessage::ShowHand:
        case IncomingMessage::SitIn:
        case IncomingMessage::StartGame:
        case IncomingMessage::DisableWheel:
        case IncomingMessage::Dealer:
        case IncomingMessage::EnableWheel:
            break;
    }
}

bool UserViewController::CanRebuy(const Decimal& amount) const {
    const PlayerHolder* holder = context().Holder();
    // With the room or game data missing there is no limit to compare with, so no rebuy is
    // offered.
    if (!holder || !holder->roomInfo || !holder->gameInfo) return false;
    // The limit itself still counts: with a maximum buy-in of 1000 and a small bet of 50, a stack
    // of 950 may rebuy and 951 may not.
    return amount <= holder->roomInfo->maxBuyIn - holder->gameInfo->smallBet;
}

int UserViewController::TurnSecondsLeft(const Decimal& seconds) {
    // The fraction is dropped, not rounded, so 12.7 gives 12.
    const Decimal whole = seconds.Truncate();
    // Both bounds are checked as decimals before the conversion, so a huge value cannot overflow
    // the int: 5000 gives 3600 and -3 gives 0.
    if (whole > Decimal(kMaxTurnSeconds)) return kMaxTurnSeconds;
    if (whole < Decimal(0)) return 0;
    return static_cast<int>(whole.ToInt64());
}

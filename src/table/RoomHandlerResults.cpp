// The room handler's end of a hand: the result with its captions, chips and sounds, the three
// steps that clear the table for the next hand, and a player's stop.

#include <algorithm>

#include "core/EventManager.h"
#include "core/Helper.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "net/ConnectionManager.h"
#include "table/LeftUIController.h"
#include "table/RightUIController.h"
#include "table/RoomButtonsController.h"
#include "table/RoomContext.h"
#include "table/RoomGameManager.h"
#include "table/RoomHandler.h"
#include "table/UserViewController.h"
#include "ui/PopupViewManager.h"
#include "ui/TableInterfaces.h"

namespace {

// The end-of-hand steps run this long before the server's pause ends.
constexpr float kResetLeadSeconds = 2;

// Without a formatter the amount appears as plain decimal text, so a payout line can still be
// built.
std::string Money(const Helper* formatter, const Decimal& amount, MoneyDisplayMode mode) {
    return formatter ? formatter->ConvertMoney(amount.ToString(), mode, 0) : amount.ToString();
}

// The symbols are joined without a separator, in the order of the cards; an empty list gives an
// empty string.
std::string CardSymbols(const std::vector<std::string>& cards) {
    std::string symbols;
    for (const std::string& card : cards) symbols += Helper::ConvertCardsNameToSymbol(card);
    return symbols;
}

// The payout's line: "wins 1,500" or "gets 500", with the hand when it is shown.
std::string PayoutText(const Helper* formatter, const Winner& payout, bool winner,
                       bool autoResult) {
    std::string text =
        winner ? "wins " + Money(formatter, payout.amount, MoneyDisplayMode::MODE_FLOAT)
               : "gets " + Money(formatter, payout.amount, MoneyDisplayMode::MODE_SHORT);
    // An automatic result leaves the hand out even when a description came with it. Otherwise a
    // winner's line grows from "wins 1,500" to "wins 1,500 with", the description and the card
    // symbols in brackets.
    if (!payout.description.empty() && !autoResult) {
        text += winner ? " with " : " gets ";
        text += payout.description;
        text += " (";
        text += CardSymbols(payout.comboCards);
        text += ")";
    }
    return text;
}

// ResetEmptySeats uses this to decide whether the places of a tournament table are reset at once
// or after a wait.
bool EndsOnRiver(const GameInfo& game) {
    return game.round == "SHOWDOWN" || game.round == "RIVER";
}

}  // namespace

// ---- the hand's result ------------------------------------------------------------------------

void RoomHandler::SetWinnerEvent(const WinnerEventObject& data) {
    // Both the table and the game record are needed below, so this check comes before any change:
    // a result without them leaves no half-set state.
    RoomGameManager* table = context().Table();
    GameInfo* game = context().Game();
    if (!table || !game) {
        engine::Log::Warning("no table: result not shown");
        return;
    }
    // The table flies the payouts to their seats as its state takes the result.
    table->State().Result(data);
    PopupViewManager* popups = context().Popups();
    // From here until EndResultDisplay sets WinnerShowEnd, a tournament player's stop is held back
    // in WaitAndStop.
    table->winnerState = WinnerState::WinnerShow;
    if (table->playerController && popups) popups->HideGamePopup();
    table->gameState = GameState::ViewResult;
    // The winner part starts from None for each result. PayWinners moves it on to MoveChipsToUser
    // if there are winners, and ResetWinnerPart later sets TableToDefault.
    table->SetWinnerPart(WinnerCheckState::None);

    bool ownPaid = false;
    PayWinners(data, ownPaid);
    if (!ownPaid) {
        // Without an own seat, or with one still in SitIn, the user has lost nothing and hears the
        // neutral win sound; otherwise an unpaid user hears the loser's sound. Both are delayed by
        // the payout delay.
        const UserViewController* seat = table->playerController.Get();
        const bool watching = !seat || seat->playerState == PlayerState::SitIn;
        context().Play(watching ? AudioClipName::SomeWin : AudioClipName::Qz_poker_Looser,
                       RoomGameManager::kPayoutDelaySeconds);
    }

    // The result brings the listed players up to date; it neither seats nor removes anyone, so
    // that the list and the seats keep to one another.
    for (const RoomUser& player : data.players) {
        // The pointer leads into the game's own list, so the assignment below overwrites the entry
        // in place and keeps its position.
        RoomUser* listed = ListedPlayer(*game, player.id);
        if (!listed) {
            engine::Log::Warning("player " + std::to_string(player.id) +
                                 " is not at the table: ignored");
            continue;
        }
        *listed = player;
        // The seat's stack is the table state's, which the result has set; the seat draws it
        // once the payout has landed.
        if (!table->GetController(player.id)) continue;
        table->UpdateUserStatus(player);
    }
    const RoomInfo* roomInfo = context().Room();
    // The rebuy button needs room for at least one small bet below the maximum buy-in: with a
    // maximum of 1000 and a small bet of 5 it appears at 995 chips or fewer. A user who merely
    // watches, in state Room, doesn't get it.
    if (context().OwnState() != UserState::Room && roomInfo &&
        table->GetUserChips() <= roomInfo->maxBuyIn - game->smallBet)
        table->SetRebuyButton(true);
    // The pot and the board are emptied in the game record now, while the cards on the table stay
    // until ResetTable runs.
    game->bankAmount = Decimal();
    game->communityCards.clear();

    // A server pause of 7 seconds gives a delay of 5. A pause below 2 gives a negative delay,
    // which is passed on as it is.
    const float delay = static_cast<float>(data.pause) - kResetLeadSeconds;
    // The position in this array is the meaning of each handle: RunPendingEndSteps reads index 0
    // as the display's end, 1 as the winner part and 2 as the table. The names must also match
    // those it stops.
    endSteps_ = {StartCoroutine(SetWinnerShowEnd(delay), "SetWinnerShowEnd"),
                 StartCoroutine(SetToDefault(delay), "SetToDefault"),
                 StartCoroutine(TableToDefault(delay), "TableToDefault")};
    room::PlayStep(context(), PlayStep::Winner);
}

// Announces the payouts and reports whether the user got one. ownPaid is set to true but never
// back to false, so the caller has to start it at false.
void RoomHandler::PayWinners(const WinnerEventObject& data, bool& ownPaid) {
    RoomGameManager* table = context().Table();
    const GameInfo* game = context().Game();
    const int own = context().OwnId();
    const Helper* formatter = context().Formatter();
    if (!data.winners.empty()) {
        // Kept for the jackpot popup, which waits for the winners of the hand.
        table->winners = data.winners;
        table->SetWinnerPart(WinnerCheckState::MoveChipsToUser);
    }
    for (const Winner& winner : data.winners) {
        if (winner.playerId == own) {
            ownPaid = true;
            // The request to show the cards goes out if the user won, the hand ended in round
            // RIVER and the table's showMuck isn't set already.
            if (!table->showMuck && game && game->round == "RIVER")
                if (ConnectionManager* connection = context().Requests())
                    connection->ShowMuck(true);
        }
        room::Message(context(), MessageData(IncomingMessage::Winner, winner.playerId,
                                             PayoutText(formatter, winner, true, data.auto_)));
    }
    // These players get chips without being winners. They count as paid, which keeps the loser's
    // sound from playing, but they aren't added to the table's winners.
    for (const Winner& payout : data.rest) {
        if (payout.playerId == own) ownPaid = true;
        room::Message(context(), MessageData(IncomingMessage::Gets, payout.playerId,
                                             PayoutText(formatter, payout, false, data.auto_)));
    }
}

// ---- the end of the result display ------------------------------------------------------------

engine::Task RoomHandler::SetWinnerShowEnd(float delay) {
    co_await engine::WaitSeconds(delay);
    EndResultDisplay();
}

engine::Task RoomHandler::SetToDefault(float delay) {
    co_await engine::WaitSeconds(delay);
    ResetWinnerPart();
}

engine::Task RoomHandler::TableToDefault(float delay) {
    co_await engine::WaitSeconds(delay);
    ResetTable();
}

// Brings the end of the hand forward: steps still waiting are carried out at once, and those that
// have already run aren't repeated.
void RoomHandler::RunPendingEndSteps() {
    std::array<bool, 3> pending{};
    // The handles are read before they are cleared, as afterwards they no longer tell which steps
    // were still open.
    for (std::size_t i = 0; i < pending.size(); ++i) pending[i] = !endSteps_[i].Done();
    endSteps_ = {};
    // The coroutines are stopped before their work is done here; one left waiting would wake later
    // and clear the table in the middle of the next hand.
    StopCoroutine("SetWinnerShowEnd");
    StopCoroutine("SetToDefault");
    StopCoroutine("TableToDefault");
    if (pending[0]) EndResultDisplay();
    if (pending[1]) ResetWinnerPart();
    if (pending[2]) ResetTable();
}

void RoomHandler::EndResultDisplay() {
    RoomGameManager* table = context().Table();
    const GameInfo* game = context().Game();
    if (!table || !game) return;
    // This value also ends the loop in WaitAndStop, so a deferred stop is applied once the display
    // is over.
    table->winnerState = WinnerState::WinnerShowEnd;
    ++table->resultsEnded;
    const PlayerHolder* holder = context().Holder();
    const std::string pokerType = holder ? holder->pokerType() : std::string();
    for (const RoomUser& player : game->players) {
        UserViewController* seat = table->GetController(player.id);
        if (!seat) continue;
        // Seats that still have money return to normal. A seat without money is greyed and loses
        // its face-up cards in a tournament; elsewhere its look is kept, apart from the shape
        // switched off below.
        if (seat->playerState != PlayerState::NoMoney) {
            seat->SetUserToNormal();
        } else if (!context().IsSitnGo()) {
            seat->SetUserToGrayScale();
            // Index -1 addresses the whole list of face-up cards instead of one card.
            if (pokerType == "texas") seat->EnableTexasCards(false, -1);
            if (pokerType == "omaha") seat->EnableOmahaCards(false, -1);
        }
        seat->DisableUserShape();
    }
}

void RoomHandler::ResetWinnerPart() {
    if (RoomGameManager* table = context().Table())
        table->SetWinnerPart(WinnerCheckState::TableToDefault);
}

void RoomHandler::ResetTable() {
    if (RoomGameManager* table = context().Table()) {
        // A street still waiting for its bets' chips (a result of a short pause) lays nothing on
        // the cleared table.
        table->StopCoroutine(RoomGameManager::kFlopTask);
        table->AllCardToDefaults();
    }
    // The button bar is released even if the table is gone.
    if (RoomButtonsController* bar = context().Bar()) bar->DisableBlock();
}

// ---- the table's own entries of a refused sit-in and a tournament result ----------------------

void RoomHandler::SetInError(const SetInErrorObject& data) {
    if (data.success) return;
    if (PopupViewManager* popups = context().Popups()) popups->OpenPopup(WindowType::SitDownError);
}

// Queues a tournament result and opens the popup that will show it. The popup gets no data from
// here: it takes the result from the holder's queue when it first starts.
void RoomHandler::SetSitNGoWinner(SitNGoWinner winner) {
    if (context().AppState() != ApplicationState::Room) return;
    PlayerHolder* holder = context().Holder();
    if (!holder) return;
    const std::string round = holder->gameInfo ? holder->gameInfo->round : std::string();
    engine::Log::Error("SitNGo roiund:" + round);
    // Checked before adding, so this path can't push the queue beyond its limit. The newest result
    // is the one dropped, and those already waiting keep their order.
    if (holder->WinnerCount() >= PopupViewManager::kMaxQueuedSitNGoWinners) {
        engine::Log::Warning(std::to_string(holder->WinnerCount()) +
                             " results wait already: the result of place " +
                             std::to_string(winner.place) + " is dropped");
        return;
    }
    // The result has to be in the queue before a popup opens, or the popup would find nothing to
    // show. The move comes after the last use of winner, whose place the warning above still
    // reads.
    holder->AddSNGWinner(std::move(winner));
    // At a showdown the popup follows 5 seconds later, while the result is queued already; in
    // other rounds it opens at once.
    if (round == "SHOWDOWN") {
        StartCoroutine(ShowSitNGoWinnerWithTiming(5), "ShowSitNGoWinnerWithTiming");
    } else if (PopupViewManager* popups = context().Popups()) {
        popups->OpenPopup(WindowType::SNG_Winner);
    }
}

engine::Task RoomHandler::ShowSitNGoWinnerWithTiming(float time) {
    co_await engine::WaitSeconds(time);
    if (RoomGameManager* table = context().Table()) table->userMove = false;
    if (PopupViewManager* popups = context().Popups()) popups->OpenPopup(WindowType::SNG_Winner);
}

// ---- a player stops playing -------------------------------------------------------------------

void RoomHandler::SetStopPlayingEvent(const StopPlayingEventObject& data) {
    RoomGameManager* table = context().Table();
    // In a tournament the stop waits while a result is on display. Elsewhere, or with no result,
    // it is applied immediately.
    if (context().IsSitnGo() && table && table->winnerState != WinnerState::None) {
        StartCoroutine(WaitAndStop(data), "WaitAndStop");
        return;
    }
    ApplyStop(data, false);
}

// The event is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
engine::Task RoomHandler::WaitAndStop(StopPlayingEventObject data) {
    while (true) {
        RoomGameManager* table = context().Table();
        // The state is looked at once per frame. The table is fetched anew each time, and if it
        // has gone the wait ends, so the stop is applied all the same.
        if (!table || table->winnerState == WinnerState::None ||
            table->winnerState == WinnerState::WinnerShowEnd)
            break;
        co_await engine::EndOfFrame();
    }
    ApplyStop(data, true);
}

// Removes the player from the game record and the table state, then updates the panels. Another
// player's stop ends after the sit-out check; the user's own goes on to reset the controls and
// finally the user's state.
void RoomHandler::ApplyStop(const StopPlayingEventObject& data, bool deferred) {
    room::Message(context(), MessageData(IncomingMessage::StopPlaying, data.playerId));
    const bool own = data.playerId == context().OwnId();
    RoomGameManager* table = context().Table();
    PopupViewManager* popups = context().Popups();
    if (own) {
        room::SetOwnBalance(context(), data.balance, "SetStopPlayingEvent");
        if (popups) popups->ClosePlayerChat();
        // A stop deferred behind a tournament's result keeps the seat until the display ends.
        if (table && !deferred) table->playerController = {};
    }
    PlayerHolder* holder = context().Holder();
    if (!holder || !holder->gameInfo || holder->gameInfo->players.empty()) return;
    GameInfo& game = *holder->gameInfo;
    const auto stopped = std::find_if(game.players.begin(), game.players.end(),
                                      [&](const RoomUser& p) { return p.id == data.playerId; });
    // A player who isn't listed leaves the list unchanged, as erasing the end iterator would be
    // undefined. The table state is told to let the player go either way.
    if (stopped != game.players.end()) game.players.erase(stopped);
    if (table) table->State().Leave(data.playerId);

    const RoomInfo* roomInfo = context().Room();
    // Counted after the removal, so the place just given up is included: 6 places with 5 players
    // left give 1. Without room info the result is zero or less and can't match the check for 1
    // below.
    const int free = (roomInfo ? roomInfo->maxPlaces : 0) - static_cast<int>(game.players.size());
    RightUIController* bar = context().RightPanel();
    // One free place means that a full table has just opened up, so the wait list is switched off.
    if (!context().IsSitAndGo() && free == 1 && bar) bar->DisableWaitList();
    if (context().IsSitAndGo() && popups) {
        // A running tournament passes 0; before the start the message gets the number of free
        // places, provided the application is in the room.
        if (table && table->gameIsStarted) {
            popups->ViewSitnGoMessage(0);
        } else if (context().AppState() == ApplicationState::Room) {
            popups->ViewSitnGoMessage(free);
        }
    }
    if (!table) return;
    table->CheckPlayerCount();
    LeftUIController* panel = context().LeftPanel();
    if (!own) {
        const UserViewController* seat = table->playerController.Get();
        // With a single player left and the user seated, sitting out is disabled, unless the user
        // has already asked to sit out the next round.
        if (panel && game.players.size() == 1 && seat &&
            seat->playerState != PlayerState::SitOutNextRound)
            panel->DisableSitout();
        return;
    }
    if (bar) bar->StopGame();
    if (panel) panel->DisableAllCheckboxes();
    ResetEmptySeats();
    table->SetRebuyButton(false);
    if (RoomButtonsController* buttons = context().Bar()) buttons->DisableBlock();
    table->DisableAllUI();
    table->StopGiftMove();
    // The own state changes last, so the calls above still run with the user's former state.
    room::SetOwnState(context(), UserState::Room);
}

// Goes through the places of the room and restores those nobody sits on. A missing seat view is
// passed over, and an unknown table size has no slot table, so nothing is reset.
void RoomHandler::ResetEmptySeats() {
    RoomGameManager* table = context().Table();
    const RoomInfo* roomInfo = context().Room();
    const GameInfo* game = context().Game();
    if (!table || !roomInfo || !game) return;
    const bool sitnGo = context().IsSitnGo();
    const bool resetLater = roomInfo->gameType == "QZ_POKER_SITNGO" && EndsOnRiver(*game);
    const Mask::Table* slots = Mask::GetMask(roomInfo->maxPlaces);
    if (!slots) return;
    for (int place = 0; place < roomInfo->maxPlaces; ++place) {
        // Places are translated to view slots through the mask, since a table with fewer places
        // doesn't have to fill the slots in sequence.
        UserViewController* seat = table->ViewOfSlot((*slots)[place]);
        if (!seat || seat->userId != 0) continue;
        if (!sitnGo) {
            seat->gameObject().SetActive(true);
            continue;
        }
        // Tournament places can't be taken once play has begun, so empty ones are hidden then and
        // shown before the start.
        seat->gameObject().SetActive(!table->gameIsStarted);
        if (resetLater) {
            // After a river or showdown the seat resets itself 3 seconds later, in a coroutine
            // that belongs to the seat and not to this handler.
            seat->StartCoroutine(seat->WaitAndSetPlaceToDefault(3), "WaitAndSetPlaceToDefault");
        } else {
            seat->SetPlaceToDefault();
        }
    }
}

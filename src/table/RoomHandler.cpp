// The room handler's steps of a hand's flow and of the seats: deal, blinds, bets, streets, shown
// hands, buy-ins, gifts, sitting in and leaving, the forwarded chat and waiting-list events.

#include "table/RoomHandler.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/holders/PlayerHolder.h"
#include "data/json/JsonReader.h"
#include "data/records/InboxRecords.h"
#include "engine/log/Log.h"
#include "table/CheckBoxController.h"
#include "table/RoomContext.h"
#include "table/RoomGameManager.h"
#include "table/UserViewController.h"
#include "ui/PopupViewManager.h"

namespace {

// A player without a state reads as an empty position, so he is no dealer; both position texts
// that name the dealer count.
bool IsDealer(const RoomUser& player) {
    const std::string& position = player.state ? player.state->position : std::string();
    return position == "dealer" || position == "dealer_SB";
}

// Full means exactly as many listed players as places: 6 of 6 is full, 5 of 6 is not. Without room
// info no table counts as full.
bool IsTableFull(const RoomInfo* roomInfo, const GameInfo& game) {
    return roomInfo && static_cast<int>(game.players.size()) == roomInfo->maxPlaces;
}

// Counts from the list as it stands, so callers change the list first: with 9 places and 6 listed
// players, 3 are free.
int FreePlaces(const RoomInfo* roomInfo, const GameInfo& game) {
    return (roomInfo ? roomInfo->maxPlaces : 0) - static_cast<int>(game.players.size());
}

// The play step of a street that shows community cards; none for another round.
std::optional<PlayStep> StreetStep(const std::string& round) {
    if (round == "FLOP") return PlayStep::Flop;
    if (round == "TURN") return PlayStep::Turn;
    if (round == "RIVER") return PlayStep::River;
    if (round == "SHOWDOWN") return PlayStep::Showdown;
    // END_GAME and unknown rounds end up here; SetRoundEvent handles START_GAME and PREFLOP before
    // it asks for a street.
    return std::nullopt;
}

}  // namespace

// ---- a hand's flow ----------------------------------------------------------------------------

void RoomHandler::SetDealEvent(const DealEventObject& data) {
    GameInfo* game = context().Game();
    if (!game) return;
    // The count starts anew with each deal and grows in the loop below, so nothing of the last
    // hand is added to it.
    game->takenPlaces = 0;
    std::string line = "New Game Started. ";
    if (data.ante > 0) line += "Ante is " + std::to_string(data.ante);
    room::Chat(context(), ChatData(line, TextColor::yellow));
    RoomGameManager* table = context().Table();
    if (table) table->State().Deal(data);
    // The dealt players take their places in the list and at the seats alike: a player seated
    // already is brought up to date, a new one sits down. A listed player whom the deal leaves
    // out stays until his leave arrives, so that the list and the seats keep to one another.
    for (const RoomUser& player : data.players) {
        // Only the status "player" counts as a taken place: of three dealt players with one in
        // another status, takenPlaces becomes 2, though all three are listed.
        if (player.state && player.state->status == "player") ++game->takenPlaces;
        // The pointer goes into the list's own storage, so the record is overwritten at once,
        // before a later push_back could move the elements.
        if (RoomUser* listed = ListedPlayer(*game, player.id)) {
            *listed = player;
        } else {
            game->players.push_back(player);
            if (table) table->SitDownUser(player);
        }
    }
    // A second pass, so that every dealt player is listed and seated before the dealer message and
    // the status updates go out.
    for (const RoomUser& player : data.players) {
        if (IsDealer(player))
            room::Message(context(), MessageData(IncomingMessage::Dealer, player.id));
        if (table) table->UpdateUserStatus(player);
    }
    game->gameId = data.gameId;
    // BuyInEvent reads this small bet again for the rebuy button's limit.
    game->smallBet = data.smallBet;
}

void RoomHandler::SetBlindEvent(const BlindEventObject& data) {
    RoomGameManager* table = context().Table();
    // Whether this is the hand's first blind is read before the state takes it. START_GAME empties
    // userSequence, so the blind that finds it empty goes out as SmallBlind, and one that finds
    // entries as BigBlind. Without a table the message is SmallBlind.
    const bool first = !table || table->userSequence.empty();
    if (table) table->State().Blind(data.playerId, data.amount);
    room::Message(context(),
                  MessageData(first ? IncomingMessage::SmallBlind : IncomingMessage::BigBlind,
                              data.playerId, data.amount));
}

void RoomHandler::SetRoundEvent(const RoundEventObject& data) {
    GameInfo* game = context().Game();
    RoomGameManager* table = context().Table();
    // The round is stored before any branch returns, also for a name that no branch knows;
    // SetLeaveRoom reads it to tell whether a hand is running.
    if (game) game->round = data.round;
    // A new street has no winners yet: a jackpot announced now waits for this hand's. The hand's
    // end comes in the winner's batch, after it, and keeps them for the jackpot popup.
    if (table && data.round != "END_GAME") table->winners.reset();

    if (data.round == "START_GAME") {
        // The previous hand's end steps never reach into this one: those still waiting run now.
        // Its street, still waiting for its bets' chips, lays no card and no pot here.
        RunPendingEndSteps();
        if (table) table->StopCoroutine(RoomGameManager::kFlopTask);
        PopupViewManager* popups = context().Popups();
        if (table) {
            table->winnerState = WinnerState::None;
            // A hand that ended before its deal leaves no blinds behind for this one.
            table->userSequence.clear();
            const RoomInfo* roomInfo = context().Room();
            // The popups close only for an own player who is past the plain Room state and can pay
            // the small bet: with a small bet of 10, 10 chips close the cashier and 9 leave it
            // open.
            if (context().OwnState() != UserState::Room && popups && roomInfo &&
                table->GetUserChips() >= roomInfo->smallBet) {
                popups->CloseTableCashier();
                popups->HideGamePopup();
            }
            table->userMove = false;
            table->gameState = GameState::PlayGame;
            if (context().IsSitAndGo()) table->gameIsStarted = true;
        }
        context().Play(AudioClipName::Qz_poker_NewDeal);
        // The id comes from the event itself, not from GameInfo, whose gameId is written by
        // SetDealEvent.
        room::Chat(context(), ChatData("GameID: " + data.gameId, TextColor::empty));
        room::PlayStep(context(), PlayStep::StartGame);
        // An action ticked during the last hand must not carry over into this one.
        if (CheckBoxController* boxes = context().PreSelection()) boxes->AllToDefault();
        return;
    }
    if (data.round == "PREFLOP") {
        room::PlayStep(context(), PlayStep::Preflop);
        if (table) {
            table->State().NewRound();
            table->CardsDeal();
        }
        return;
    }
    if (const std::optional<PlayStep> street = StreetStep(data.round)) {
        // The step is played even without a table; only the cards and the pot need one.
        room::PlayStep(context(), *street);
        // The table flies the bets and lays the cards as its state gains the street.
        if (table) table->State().Street(data.communityCards, data.bankAmount);
        return;
    }
    if (data.round == "END_GAME") room::PlayStep(context(), PlayStep::Endgame);
}

void RoomHandler::SetCallEvent(const CallEventObject& data) {
    // The state takes the chips before the seat is told. Bet, raise, check and all-in keep the
    // same order; only the fold turns it round.
    if (RoomGameManager* table = context().Table()) table->State().Call(data.playerId, data.amount);
    room::Message(context(), MessageData(IncomingMessage::Call, data.playerId, data.amount));
}

void RoomHandler::SetBetEvent(const RaiseEventObject& data) {
    // A bet arrives in the raise's record, but its raisedAmount is not used here.
    if (RoomGameManager* table = context().Table()) table->State().Bet(data.playerId, data.amount);
    room::Message(context(), MessageData(IncomingMessage::Bet, data.playerId, data.amount));
}

void RoomHandler::SetRaiseEvent(const RaiseEventObject& data) {
    // Both amounts go on: Refusal measures amount against the seat's stack, while raisedAmount is
    // only checked for being below zero.
    if (RoomGameManager* table = context().Table())
        table->State().Raise(data.playerId, data.amount, data.raisedAmount);
    room::Message(context(), MessageData(IncomingMessage::Raise, data.playerId, data.amount,
                                         data.raisedAmount));
}

void RoomHandler::SetCheckEvent(const CheckEventObject& data) {
    if (RoomGameManager* table = context().Table()) table->State().Check(data.playerId);
    room::Message(context(), MessageData(IncomingMessage::Check, data.playerId));
}

void RoomHandler::SetAllInEvent(const AllInEventObject& data) {
    if (RoomGameManager* table = context().Table())
        table->State().AllIn(data.playerId, data.amount);
    room::Message(context(), MessageData(IncomingMessage::AllIn, data.playerId, data.amount));
    // Only the own player's all-in changes the own state; another player's shows at his seat
    // alone.
    if (data.playerId == context().OwnId()) room::SetOwnState(context(), UserState::AllIn);
}

void RoomHandler::SetFoldEvent(const FoldEventObject& data) {
    // The seat hears of the fold first, because the state change below already sets the chips
    // flying.
    room::Message(context(), MessageData(IncomingMessage::Fold, data.playerId));
    // The table flies the folded bet into the pot as its state takes the fold.
    if (RoomGameManager* table = context().Table()) table->State().Fold(data.playerId);
}

void RoomHandler::SetShowHandEvent(const ShowHandEventObject& data) {
    const std::size_t count = data.pocketCards.size();
    // Hands have two or four pocket cards. Refusal stops only more than four, so an empty list,
    // one card or three end here, before the state or the bus sees them.
    if (count != 2 && count != 4) return;
    if (RoomGameManager* table = context().Table())
        table->State().ShowHand(data.playerId, data.pocketCards);
    const EventManager* bus = context().Bus();
    if (!bus) return;
    // One bus event per card, with its index from 0, so a four-card hand sends indexes 0 to 3.
    for (std::size_t i = 0; i < count; ++i)
        bus->SendOnShowHand(data.playerId, static_cast<int>(i), data.pocketCards[i]);
}

// Nothing is laid here: the board reaches the state through SetRoundEvent, together with the pot.
void RoomHandler::SetCommunityCardsEvent(const CommunityCardsEventObject&) {}

void RoomHandler::SetJoinRoomEvent(const JoinRoomEventObject&) {}

// ---- seats ------------------------------------------------------------------------------------

void RoomHandler::BuyInEvent(const BuyInEventObject& data) {
    RoomGameManager* table = context().Table();
    UserViewController* seat = table ? table->GetController(data.playerId) : nullptr;
    // Without a table or a seat for that player the whole event is dropped, the balance included.
    if (!seat) return;
    table->State().BuyIn(data.playerId, data.buyIn);
    seat->UpdateViewUserChips();
    // From here on it is the own player's business: balance, rebuy button and own state.
    if (data.playerId != context().OwnId()) return;
    room::SetOwnBalance(context(), data.balance, "BuyInEvent");
    const RoomInfo* roomInfo = context().Room();
    const GameInfo* game = context().Game();
    // The button is set to true while at least one small bet fits below the maximum: with maxBuyIn
    // 1000 and smallBet 10, 990 chips give true and 991 give false. This must follow the state's
    // BuyIn, so that the new chips are counted.
    if (roomInfo && game)
        table->SetRebuyButton(table->GetUserChips() <= roomInfo->maxBuyIn - game->smallBet);
    // Only a player who had run out of money is moved to SitIn; any other own state stays as it
    // is.
    if (context().OwnState() == UserState::NoMoney) room::SetOwnState(context(), UserState::SitIn);
}

void RoomHandler::SetInboxEvent(const InBoxEventData& data) {
    RoomGameManager* table = context().Table();
    if (!table) return;
    // All three are dereferenced below, so one missing part is enough to ignore the event.
    const bool hasGift = data.value && data.value->gift && data.value->sender;
    if (!hasGift) {
        engine::Log::Warning("no gift or sender for " + std::to_string(data.playerId) +
                             ": ignored");
        return;
    }
    table->State().Gift(data.playerId, data.value->gift->pic);
    table->MoveGift(data.value->sender->id, data.playerId, data.value->gift->pic);
}

void RoomHandler::SetInEvent(const SetInEventObject& data) {
    if (!data.player) {
        engine::Log::Warning("no player in the event: ignored");
        return;
    }
    const RoomUser& player = *data.player;
    // A player already listed is skipped entirely, so a repeated event neither lists him twice nor
    // plays the sound again. ContainUser takes the id as decimal text.
    if (ContainUser(std::to_string(player.id))) return;
    GameInfo* game = context().Game();
    if (!game) return;
    context().Play(AudioClipName::NewPlayer);
    // The player is listed before the places are counted: the sixth player of a six-place room
    // makes it full, with 0 places free.
    game->players.push_back(player);

    PopupViewManager* popups = context().Popups();
    const bool full = IsTableFull(context().Room(), *game);
    if (context().IsSitAndGo()) {
        if (full) {
            // A full sit-and-go is about to play, so the results and the winner popup of an
            // earlier one are removed.
            if (PlayerHolder* holder = context().Holder()) holder->GetWinners().clear();
            if (popups) popups->DestroyWinner();
        }
        if (popups && context().AppState() == ApplicationState::Room)
            popups->ViewSitnGoMessage(FreePlaces(context().Room(), *game));
    }
    // The seat is filled, and a full table's bar hides Play, as the state takes the player.
    RoomGameManager* table = context().Table();
    if (table) table->SitDownUser(player);
    if (data.playerId == context().OwnId())
        room::SetOwnBalance(context(), data.balance, "SetInEvent");
    // The gifts come after SitDownUser, so that the player is seated when they reach him.
    if (table) PlaceBroughtGifts(*table, player);
}

void RoomHandler::PlaceBroughtGifts(RoomGameManager& table, const RoomUser& player) {
    for (const std::string& entry : player.inbox) {
        auto record = core::json::Read<InboxGift>(entry);
        // An entry that cannot be read, is of another type or has no gift is skipped alone; the
        // remaining entries are still placed.
        if (!record || record->type != "gift" || !record->gift) continue;
        table.State().Gift(player.id, record->gift->pic);
        // The sender's id is -1 here, where SetInboxEvent passes the id of a real sender.
        table.MoveGift(-1, player.id, record->gift->pic);
    }
}

void RoomHandler::SetLeaveRoom(const LeaveRoomEventObject& data) {
    PlayerHolder* holder = context().Holder();
    if (!holder || !holder->gameInfo) return;
    GameInfo& game = *holder->gameInfo;
    RoomGameManager* table = context().Table();
    if (!game.players.empty()) {
        const auto leaving = std::find_if(game.players.begin(), game.players.end(),
                                          [&](const RoomUser& p) { return p.id == data.playerId; });
        // Erasing the end iterator would be undefined, so a player who is not listed leaves the
        // list untouched.
        if (leaving != game.players.end()) game.players.erase(leaving);
        // The free places are announced only between hands, only for somebody else's leave and
        // only while the room is on screen. The count follows the erase: 6 places with 5 players
        // left give 1.
        if (context().IsSitAndGo() && data.playerId != context().OwnId() &&
            game.round != "END_GAME" && game.round != "START_GAME" &&
            context().AppState() == ApplicationState::Room) {
            if (PopupViewManager* popups = context().Popups())
                popups->ViewSitnGoMessage(FreePlaces(context().Room(), game));
        }
        if (table) table->CheckPlayerCount();
    }
    // The seat is cleared even when the list was empty or did not hold the player.
    if (table) table->LeaveUser(data.playerId);
}

// The result points into the list and is valid only until a player is added or removed.
RoomUser* RoomHandler::ListedPlayer(GameInfo& game, int id) {
    const auto listed = std::find_if(game.players.begin(), game.players.end(),
                                     [&](const RoomUser& p) { return p.id == id; });
    return listed == game.players.end() ? nullptr : &*listed;
}

// Ids are compared as text, so "7" finds player 7 while "07" or a text that is no number finds
// nobody. Without a game the answer is false.
bool RoomHandler::ContainUser(const std::string& userId) const {
    PlayerHolder* holder = context().Holder();
    if (!holder || !holder->gameInfo) return false;
    const auto& players = holder->gameInfo->players;
    return std::any_of(players.begin(), players.end(),
                       [&](const RoomUser& p) { return std::to_string(p.id) == userId; });
}

// ---- forwarded events -------------------------------------------------------------------------

void RoomHandler::GetChatMessage(const ChatMessageData& data) {
    if (const EventManager* bus = context().Bus()) bus->GetChatMsg(data);
}

void RoomHandler::InitWaitList(const UpdateWaitListData& data) {
    if (const EventManager* bus = context().Bus()) bus->SendInitWaitList(data);
}

void RoomHandler::StopAllIEnumerator() {
    // This ends the tasks running on the handler itself; the street's flight runs on the table
    // manager and has to be stopped there by its name.
    StopAllCoroutines();
    if (RoomGameManager* table = context().Table()) table->StopCoroutine(RoomGameManager::kFlopTask);
}

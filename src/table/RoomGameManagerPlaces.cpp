// Building the table from the game state, seating and removing players, and the seat states
// derived from the server's status texts.

#include <charconv>

#include "core/EventManager.h"
#include "core/holders/PlayerHolder.h"
#include "data/json/JsonReader.h"
#include "data/records/ChatMessageData.h"
#include "data/records/InboxRecords.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Layout.h"
#include "net/ApplicationControl.h"
#include "net/ConnectionManager.h"
#include "net/Payload.h"
#include "table/CheckBoxController.h"
#include "table/LeftUIController.h"
#include "table/PlayerStatus.h"
#include "table/RoomButtonsController.h"
#include "table/RoomGameManager.h"
#include "table/RoomHandler.h"
#include "table/RoomHelper.h"
#include "table/SliderDataController.h"
#include "table/TurnRules.h"
#include "table/UserViewController.h"
#include "ui/BuyChipsPage.h"
#include "ui/DataLoadManager.h"
#include "ui/PopupViewManager.h"

namespace {

using engine::Log;

// InitPlace treats these two kinds apart: their free seats are hidden once the room has no free
// places, and a waiting message is shown while it still has some.
bool IsTournament(CurrentRoom room) {
    return room == CurrentRoom::SitnGo || room == CurrentRoom::SpinNGo;
}

// A hand is in progress between its start and its end.
bool HandInProgress(const GameInfo& game) {
    // Any other round text counts as a running hand, an empty one included.
    return game.round != "END_GAME" && game.round != "START_GAME";
}

}  // namespace

// ---- lookups ------------------------------------------------------------------------------------

UserViewController* RoomGameManager::ViewOfSlot(int slot) const {
    // Null covers a slot out of range, a missing root object and a root without the view
    // component, so the loops over the slots need just one test.
    if (slot < 0 || slot >= static_cast<int>(placesGame.size())) return nullptr;
    engine::GameObject* root = placesGame[static_cast<std::size_t>(slot)].rootObject.Get();
    return root ? root->GetComponent<UserViewController>() : nullptr;
}

// Keeps the last match, where FirstSeatOf keeps the first. The two differ only if one id stands on
// several seats.
UserViewController* RoomGameManager::GetController(int userId) const {
    UserViewController* found = nullptr;
    for (int slot = 0; slot < static_cast<int>(placesGame.size()); ++slot)
        if (UserViewController* view = ViewOfSlot(slot); view && view->userId == userId)
            found = view;
    return found;
}

void RoomGameManager::OnSeatMessage(const EventManager& sender, const MessageData& data) {
    // These three messages go to each occupied, visible seat, whichever player they name; all
    // others reach only the seat of the named player.
    const bool everySeat = data.message == IncomingMessage::Dealer ||
                           data.message == IncomingMessage::EnableWheel ||
                           data.message == IncomingMessage::DisableWheel;
    if (!everySeat) {
        TellSeatOf(data.userId,
                   [&](UserViewController& view) { view.MessageHandler(sender, data); });
        return;
    }
    for (int slot = 0; slot < static_cast<int>(placesGame.size()); ++slot) {
        UserViewController* view = ViewOfSlot(slot);
        // A hidden seat hears nothing, a free one ignores every message.
        if (view && view->userId != 0 && view->IsActiveAndEnabled())
            view->MessageHandler(sender, data);
    }
}

// Id 0 is refused because free seats carry it, and a message for nobody would otherwise reach all
// of them. Hidden seats are passed over, so a seat must be active and have its userId before
// events meant for it are sent.
void RoomGameManager::TellSeatOf(int userId, const std::function<void(UserViewController&)>& tell) {
    if (userId == 0) return;
    for (int slot = 0; slot < static_cast<int>(placesGame.size()); ++slot) {
        UserViewController* view = ViewOfSlot(slot);
        if (view && view->userId == userId && view->IsActiveAndEnabled()) tell(*view);
    }
}

namespace {

// A player's id as the bus gives it, decimal text; 0 for text that is no id.
int IdOf(const std::string& text) {
    int id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text must be a number that fits: "42" gives 42, while "42x", an empty text and an
    // overflowing number give 0, which TellSeatOf then ignores.
    return error == std::errc() && end == text.data() + text.size() ? id : 0;
}

}  // namespace

// The named seat handles the event first, so the call on the own seat has the last word about its
// card backs.
void RoomGameManager::OnSeatInit(const std::string& id, PlayerState state) {
    TellSeatOf(IdOf(id), [&](UserViewController& view) { view.OnUserInitEvent(id, state); });
    // The own cards are shown face up, never as backs, whoever the record names.
    if (UserViewController* own = playerController.Get(); own && own->IsActiveAndEnabled())
        own->SetCards(false, 0);
}

void RoomGameManager::OnSeatUpdate(const std::string& id, PlayerState state) {
    TellSeatOf(IdOf(id), [&](UserViewController& view) { view.OnUserUpdateEvent(id, state); });
}

void RoomGameManager::OnSeatLeave(int id) {
    TellSeatOf(id, [&](UserViewController& view) { view.OnLeaveUser(id); });
}

void RoomGameManager::OnSeatShowHand(int id, int index, const std::string& card) {
    TellSeatOf(id, [&](UserViewController& view) { view.OnShowHand(id, index, card); });
}

void RoomGameManager::OnSeatVip(const std::string& id, const std::string& vipStatus) {
    TellSeatOf(IdOf(id), [&](UserViewController& view) { view.OnUserVipUpdate(id, vipStatus); });
}

void RoomGameManager::OnSeatChat(const ChatMessageData& data) {
    TellSeatOf(data.playerId, [&](UserViewController& view) { view.OnGetChatMsg(data); });
}

// The test for a nonzero own id keeps a free seat from being taken for the own one while no id is
// known. A result of 0 can mean an empty stack or no visible own seat.
Decimal RoomGameManager::GetUserChips() const {
    const int own = context().OwnId();
    for (int slot = 0; slot < static_cast<int>(placesGame.size()); ++slot) {
        UserViewController* view = ViewOfSlot(slot);
        if (view && view->gameObject().activeInHierarchy() && view->userId == own && own != 0)
            return view->GetUserStack();
    }
    return Decimal(0);
}

// Being in the player list is not enough: the record must have a state whose status is exactly
// "player".
bool RoomGameManager::CheckPlayerInGame(int userId) const {
    PlayerHolder* holder = context().Holder();
    if (!holder || !holder->gameInfo) return false;
    for (const RoomUser& player : holder->gameInfo->players)
        if (player.id == userId && player.state && player.state->status == "player") return true;
    return false;
}

// Besides answering, it leaves the index of the found player in playerIndex, which InitPlace uses
// right after a false result. After a true result playerIndex still holds the value of an earlier
// call and must not be used.
bool RoomGameManager::isFreely(int place) {
    PlayerHolder* holder = context().Holder();
    if (!holder || !holder->gameInfo) return true;
    const auto& players = holder->gameInfo->players;
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (players[i].placeId == place) {
            playerIndex = static_cast<int>(i);
            return false;
        }
    }
    return true;
}

// True when exactly one visible, occupied seat has not been disabled by DisableUser. With three
// players seated and two of them disabled it is true; with nobody seated it is false.
bool RoomGameManager::GetAutoWin() const {
    int seated = 0;
    for (int slot = 0; slot < static_cast<int>(placesGame.size()); ++slot) {
        UserViewController* view = ViewOfSlot(slot);
        if (view && view->gameObject().activeInHierarchy() && view->userId != 0 && !view->isDisable)
            ++seated;
    }
    return seated == 1;
}

// The room's own type goes first, and the holder's type is used only when the room has none.
// Without a holder the text is empty.
std::string RoomGameManager::RoomPokerType() const {
    PlayerHolder* holder = context().Holder();
    if (!holder) return {};
    if (holder->roomInfo && !holder->roomInfo->roomType.empty()) return holder->roomInfo->roomType;
    return holder->pokerType();
}

// Every type other than "texas" gives 4, the empty text included.
int RoomGameManager::HoleCardCount() const {
    return RoomPokerType() == "texas" ? 2 : 4;
}

// ---- building the table -------------------------------------------------------------------------

void RoomGameManager::InitPlace(int count) {
    Log::Error("Room InitPlace");
    PlayerHolder* holder = context().Holder();
    ApplicationControl* application = context().Application();
    // Returns before anything is changed, so a table built earlier stays as it is. SeatPlayer,
    // ShowOwnTurn and CheckOwnMoney rely on this test and use the holder and the game without
    // testing again.
    if (!holder || !holder->roomInfo || !holder->gameInfo) {
        Log::Error("no room or game state: the table is not built");
        return;
    }
    const RoomInfo& room = *holder->roomInfo;
    const GameInfo& game = *holder->gameInfo;
    const CurrentRoom kind = application ? application->GetCurrentRoom() : CurrentRoom::Public;
    // The flag is only raised here; a room without "allin" in its name does not lower it.
    if (room.roomName.find("allin") != std::string::npos && application)
        application->SetAllInRoom(true);

    // Stays false while the seats are being filled and turns true near the end, once seats, cards
    // and gameState agree.
    roomIsInit = false;
    if (LeftUIController* panel = context().LeftPanel()) panel->DisableAllCheckboxes();
    DisableAllUI();
    const Mask::Table* table = Mask::GetMask(count);
    if (!table)
        Log::Error("a room of " + std::to_string(count) +
                   " places has no seat table: no seats are built");
    const bool inProgress = HandInProgress(game);
    // Comes before the seats and the own turn, because ShowTurnActions reads the turn from this
    // state. Without a seat table the state is rebuilt with 0 places and the loop below does not
    // run.
    state_.Rebuild(table ? count : 0, game);
    for (int place = 0; table && place < count; ++place) {
        // The seat table turns the server's place into a slot on screen: if its entry at index 2
        // is 4, place 2 is shown in slot 4.
        const int slot = (*table)[static_cast<std::size_t>(place)];
        if (slot < 0 || slot >= static_cast<int>(placesGame.size())) continue;
        engine::GameObject* root = placesGame[static_cast<std::size_t>(slot)].rootObject.Get();
        if (!root) continue;
        root->SetActive(true);
        UserViewController* view = root->GetComponent<UserViewController>();
        if (!view) continue;
        view->placeId = place;
        if (game.players.empty()) {
            view->SetButtonPlayState(true);
            continue;
        }
        if (isFreely(place)) {
            // In a full tournament an empty place cannot be taken, so the seat is hidden; in other
            // rooms, or with places left, it stays on offer.
            if (IsTournament(kind) && room.freePlaces < 1) {
                view->SetButtonPlayState(false);
                root->SetActive(false);
            } else {
                view->SetButtonPlayState(true);
            }
            continue;
        }
        SeatPlayer(*view, game.players[static_cast<std::size_t>(playerIndex)]);
    }

    if (game.currentPlayerId != 0) {
        // Sent after the loop, since OnSeatMessage passes only to seats that are visible and
        // already have a player.
        if (EventManager* bus = context().Bus())
            bus->SendIncomingMessage(MessageData(IncomingMessage::EnableWheel,
                                                  game.currentPlayerId,
                                                  Decimal(game.currentPlayerTimeLeft)));
        // Someone who is not playing gets neither the action row nor the waiting panel.
        if (holder->userState == UserState::Play) ShowOwnTurn();
    }

    if (inProgress) {
        // Cards of an earlier board are hidden first. With three cards out, just those three are
        // laid again and the rest stay hidden.
        for (const auto& card : communityCards)
            if (card) card->SetActive(false);
        for (const std::string& card : game.communityCards) SetCommunityCard(GetCard(card));
        if (!game.bankAmount.IsZero()) SetShapeData(game.bankAmount);
    }
    // Once the own player has a seat there is no place to choose, so the free seats go; an
    // onlooker keeps them.
    if (playerController) HideEmptySeats();

    PopupViewManager* popups = context().Popups();
    if (IsTournament(kind) && room.freePlaces > 0 && InRoom() && popups)
        popups->ViewSitnGoMessage(room.maxPlaces - static_cast<int>(game.players.size()));
    if (kind == CurrentRoom::PvpReady || kind == CurrentRoom::PvpAccept) {
        if (popups) {
            // A balance below the minimum buy-in opens the purchase popup, otherwise the sit-in
            // popup opens unless it is there already.
            if (holder->Balance() < room.minBuyIn) {
                popups->OpenPopup(WindowType::BuyNow);
            } else if (!popups->ContainPopup(WindowType::SitIn)) {
                popups->OpenPopup(WindowType::SitIn);
            }
        }
        selectedPlace = -1;
        // Turns the room into a private one after the first build, so building the table again
        // does not prompt a second time.
        if (application) application->SetCurrentRoom(CurrentRoom::Private);
    }

    gameState = inProgress ? GameState::PlayGame : GameState::EndGame;
    roomIsInit = true;
    if (application) {
        // Announced only after roomIsInit and gameState are set, so that listeners find a finished
        // table.
        application->SendAllDataInitEvent();
        application->SendLoader(false);
    }
    CheckOwnMoney();
}

// Fills one seat from a player record; InitPlace calls it with the record isFreely found. The
// order matters: the userId comes before the messages and status events, because seats are looked
// up by it.
void RoomGameManager::SeatPlayer(UserViewController& view, const RoomUser& player) {
    PlayerHolder* holder = context().Holder();
    const GameInfo& game = *holder->gameInfo;
    const bool inProgress = HandInProgress(game);
    view.SetButtonPlayState(false);
    view.userId = player.id;
    view.SetName(player.userName);
    view.SetPhoto(player.photo);
    // Set before the status events, since OnSeatInit works on playerController as well as on the
    // named seat.
    if (player.id == context().OwnId()) playerController = &view;
    view.SetMoney(player.stack ? player.stack->value : Decimal(0));
    const Decimal bet = player.betChips ? player.betChips->value : Decimal(0);
    EventManager* bus = context().Bus();
    if (inProgress && !bet.IsZero()) {
        if (bus)
            bus->SendIncomingMessage(MessageData(IncomingMessage::SetUserShape, player.id, bet));
        // The seat has taken the bet as its own by now; its pile draws its bet plus what it is
        // given, so it is given nothing more and the pile stands for the bet alone.
        view.SetUserChips(Decimal(0));
    }
    ShowInboxGifts(view, player);
    view.SetVipIcon(player.vip);
    const std::string position = player.state ? player.state->position : std::string();
    if (inProgress && bus) {
        // A "dealer_SB" player gets both the dealer message and the small blind icon, a plain
        // "dealer" only the first. The blinds exclude each other: the big blind is looked for only
        // when the text has no "SB".
        if (position == "dealer" || position == "dealer_SB")
            bus->SendIncomingMessage(MessageData(IncomingMessage::Dealer, player.id));
        if (position.find("SB") != std::string::npos) {
            bus->SendIncomingMessage(MessageData(IncomingMessage::SmallBlindIcon, player.id));
        } else if (position.find("BB") != std::string::npos) {
            bus->SendIncomingMessage(MessageData(IncomingMessage::BigBlindIcon, player.id));
        }
    }
    InitUserStatus(player, view);
    // Comes after the init events, whose handler calls SetCards on the own seat, so the open cards
    // are laid last.
    if (inProgress) ShowFaceUpCards(view, player);
}

// Needs a running hand's record with exactly 2 or 4 cards, at least two taken places, and a
// variant of "texas" or "omaha". In any other case the seat's cards are left untouched.
void RoomGameManager::ShowFaceUpCards(UserViewController& view, const RoomUser& player) {
    PlayerHolder* holder = context().Holder();
    const std::size_t held = player.pocketCards.size();
    if (held != 2 && held != 4) return;
    if (!holder->roomInfo || holder->roomInfo->takenPlaces < 2) return;
    const std::string variant = RoomPokerType();
    const bool texas = variant == "texas";
    if (!texas && variant != "omaha") return;
    auto& faces = texas ? view.cards.texasCards : view.cards.omahaCards;
    for (std::size_t i = 0; i < held; ++i) {
        // A record with more cards than the seat has faces, such as 4 cards at a "texas" seat with
        // 2, shows those that fit and logs the others.
        if (i >= faces.size()) {
            Log::Error("Wrong index");
            continue;
        }
        if (texas) {
            view.EnableTexasCards(true, static_cast<int>(i));
        } else {
            view.EnableOmahaCards(true, static_cast<int>(i));
        }
        RoomHelper::ChangeCard(faces[i].Get(), GetCard(player.pocketCards[i]));
    }
}

void RoomGameManager::ShowInboxGifts(UserViewController& view, const RoomUser& player) {
    if (!giftTemplate) return;
    for (const std::string& entry : player.inbox) {
        // A quick text test that spares other inbox entries the parsing. Passing it proves little,
        // so an entry that does not parse is skipped as well.
        if (entry.find("gift") == std::string::npos) continue;
        auto record = core::json::Read<InboxGift>(entry);
        if (!record) continue;
        const std::optional<std::string> url =
            record->gift ? GiftPictureUrl(record->gift->pic) : std::nullopt;
        // Skips a gift whose picture has no address. A record without a gift part goes on and
        // places the template's copy with no picture to load.
        if (record->gift && !url) continue;
        engine::GameObject* made = engine::ui::Clone(*giftTemplate, giftTemplate->parent());
        if (!made) continue;
        gift = made;
        // On the seat it came with, kept there on screen when the seat takes it.
        if (auto* rect = engine::ui::RectOf(*made)) rect->SetPosition(GetPosition(player.id));
        made->SetActive(true);
        view.AddGiftObj(*made);
        DataLoadManager* loader = context().Loader();
        if (loader && url) StartCoroutine(loader->LoadPhoto(*url, made), "InifGift");
    }
}

// Called while the table is rebuilt and the own player is playing. On another's turn the waiting
// panel appears only during a hand, and an action ticked in advance for this hand is restored.
void RoomGameManager::ShowOwnTurn() {
    PlayerHolder* holder = context().Holder();
    const GameInfo& game = *holder->gameInfo;
    if (game.currentPlayerId != context().OwnId()) {
        userMove = false;
        if (HandInProgress(game)) EnableWaitUI(true);
        RestorePreselectedAction(game.gameId);
        return;
    }
    // The amount model and the row take the turn from the state, which the game state has just
    // rebuilt: a table rebuilt facing a raise starts at the least raise the server takes.
    SetGameUI(true);
    if (RoomButtonsController* bar = context().Bar()) bar->blockClick = true;
    userMove = true;
}

// Opens at most one window, and the balance is checked first. With a small bet of 10, a balance of
// 5 opens the chips page; a balance of 100 with a stack of 5 opens the sit-in popup. An own player
// missing from the list gets neither.
void RoomGameManager::CheckOwnMoney() {
    PlayerHolder* holder = context().Holder();
    const int own = context().OwnId();
    const RoomUser* me = nullptr;
    for (const RoomUser& player : holder->gameInfo->players)
        if (player.id == own) me = &player;
    if (!me) return;
    PopupViewManager* popups = context().Popups();
    if (holder->Balance() < holder->roomInfo->smallBet) {
        OpenBuyChipsPage(world());
        return;
    }
    const Decimal stack = me->stack ? me->stack->value : Decimal(0);
    if (stack < holder->roomInfo->smallBet && popups && !popups->ContainPopup(WindowType::SitIn))
        popups->OpenPopup(WindowType::SitIn);
}

// Tells a free seat by its userId of 0, so it must run after the players have been given their
// seats.
void RoomGameManager::HideEmptySeats() {
    for (int slot = 0; slot < static_cast<int>(placesGame.size()); ++slot)
        if (UserViewController* view = ViewOfSlot(slot); view && view->userId == 0)
            view->gameObject().SetActive(false);
}

// ---- seating and leaving ------------------------------------------------------------------------

void RoomGameManager::SitDownUser(const RoomUser& roomUser) {
    PlayerHolder* holder = context().Holder();
    // Without room info the room counts as having 0 places, and that number then appears in the
    // log line below.
    const int places = holder && holder->roomInfo ? holder->roomInfo->maxPlaces : 0;
    const int slot = Mask::SlotOf(places, roomUser.placeId);
    if (slot < 0 || slot >= static_cast<int>(placesGame.size())) {
        Log::Error("place " + std::to_string(roomUser.placeId) +
                   " is not a place of a room of " + std::to_string(places) + ": player " +
                   std::to_string(roomUser.id) + " is not seated");
        return;
    }
    // A table that was not built yet has a state with no places, so the state is sized before
    // anyone sits down in it.
    if (state_.Places() == 0) state_.Reset(places);
    // The seat is filled as the state tells of the sitting down (ShowSeated).
    state_.SitDown(roomUser);
}

// Works the slot out again from the room and returns silently if there is none, since SitDownUser
// has already logged a bad place.
void RoomGameManager::ShowSeated(const RoomUser& roomUser) {
    const RoomInfo* room = context().Room();
    const int slot = Mask::SlotOf(room ? room->maxPlaces : 0, roomUser.placeId);
    if (slot < 0 || slot >= static_cast<int>(placesGame.size())) return;
    engine::GameObject* root = placesGame[static_cast<std::size_t>(slot)].rootObject.Get();
    if (!root) return;
    // The seat is made visible before the status update near the end, because TellSeatOf passes
    // over hidden seats.
    if (!root->activeSelf()) root->SetActive(true);
    UserViewController* view = root->GetComponent<UserViewController>();
    if (!view) return;
    // Set before the status update, which finds its seat by this id.
    view->userId = roomUser.id;
    view->SetName(roomUser.userName);
    view->SetPhoto(roomUser.photo);
    view->UpdateViewUserChips();  // the stack the table's state has just seated him with
    view->SetButtonPlayState(false);
    view->SetVipIcon(roomUser.vip);
    const bool own = roomUser.id == context().OwnId();
    if (own) playerController = view;
    UpdateUserStatus(roomUser);
    if (own) HideEmptySeats();
}

// The state drops the player first in both cases. For another player an event then clears the
// seat; for the own player the whole room is left instead: request, lobby, own seat reference and
// the handler's running tasks.
void RoomGameManager::LeaveUser(int userId) {
    state_.Leave(userId);
    if (userId != context().OwnId()) {
        if (EventManager* bus = context().Bus()) bus->SendOnLeaveUser(userId);
        return;
    }
    if (ConnectionManager* connection = context().Requests())
        connection->SendLeaveRoomEvent(RequestStatus::Done);
    PlayerHolder* holder = context().Holder();
    if (ApplicationControl* application = context().Application(); application && holder)
        application->SetLobby(holder->pokerType());
    playerController = nullptr;
    if (RoomHandler* handler = context().Handler()) handler->StopAllIEnumerator();
}

void RoomGameManager::RestorePreselectedAction(const std::string& gameId) {
    const engine::Prefs& prefs = engine::Prefs::Get();
    const std::string storedGame = prefs.GetString(CheckBoxController::kHandKey);
    const std::string choice = prefs.GetString(CheckBoxController::kChoiceKey);
    // The choice is taken up only for the hand it was made in: one stored for game "17" is ignored
    // in game "18". If either stored text is empty, nothing is restored.
    if (storedGame.empty() || storedGame != gameId || choice.empty()) return;
    if (CheckBoxController* boxes = context().PreSelection()) boxes->Restore(choice);
}

// ---- seat states --------------------------------------------------------------------------------

void RoomGameManager::UpdateUserStatus(const RoomUser& roomUser) {
    if (!roomUser.state) return;
    const std::string id = std::to_string(roomUser.id);
    EventManager* bus = context().Bus();
    // A status that FromStatus does not know sends no event, and the seat keeps its look.
    if (auto state = PlayerStatus::FromStatus(roomUser.state->status); state && bus)
        bus->SendOnUserUpdateEvent(id, *state);
    // Only the newest command counts, and it is sent after the status, so where both give a state
    // the command's comes last.
    if (!roomUser.state->commands.empty()) UpdateCommands(id, roomUser.state->commands.back());
}

// The counterpart of UpdateUserStatus for building the table: same order, but with init events,
// which also make OnSeatInit settle the own cards.
void RoomGameManager::InitUserStatus(const RoomUser& roomUser, UserViewController& view) {
    if (!roomUser.state) return;
    EventManager* bus = context().Bus();
    if (auto state = PlayerStatus::FromStatus(roomUser.state->status); state && bus)
        bus->SendOnUserInitEvent(std::to_string(roomUser.id), *state);
    if (!roomUser.state->commands.empty()) InitCommands(view, roomUser.state->commands.back());
}

void RoomGameManager::InitCommands(UserViewController& view, const std::string& command) {
    EventManager* bus = context().Bus();
    if (auto state = PlayerStatus::FromCommand(command); state && bus)
        bus->SendOnUserInitEvent(std::to_string(view.userId), *state);
}

void RoomGameManager::UpdateCommands(const std::string& userId, const std::string& command) {
    EventManager* bus = context().Bus();
    if (auto state = PlayerStatus::FromCommand(command); state && bus)
        bus->SendOnUserUpdateEvent(userId, *state);
}

// Marks a visible seat as out of play; a hidden one is left alone. The isDisable flag takes the
// seat out of the count in GetAutoWin, so disabling the second-last player makes that true.
void RoomGameManager::DisableUser(int userId) {
    UserViewController* view = GetController(userId);
    if (!view) {
        Log::Error("Component not found");
        return;
    }
    if (!view->gameObject().activeInHierarchy()) return;
    view->DisableUserShape();
    view->SetCards(false, 2);
    view->isDisable = true;
    view->SetStaticWheel(false);
    SetUserGrayscale(view, UserImageState::Grayscale);
    // The own player can no longer act, so the action row, its buttons and the waiting panel are
    // closed too.
    if (view == playerController.Get()) DisableAllUI();
}

void RoomGameManager::SetUserGrayscale(UserViewController* view, UserImageState state) {
    if (view) view->SetPhotoLook(state);
}

/*
 * Keeps the room's button bar, the waiting labels and the chat button in line with the player's
 * situation, which is tracked in state. StartUp runs in two halves around the end of a frame: seat
 * events first, then the initial buttons, then the reset and lock events. After that, the seat
 * handlers and the transition methods move between Default, WaitList, InWaitList and Play.
 * EnableWaitList acts only from Default and DisableWaitList only from WaitList, so repeated seat
 * events change nothing.
 */
#include "table/RightUIController.h"

#include "core/EventManager.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "table/RoomButtonsController.h"
#include "table/WaitingPositionUpdater.h"
#include "ui/PopupViewManager.h"

namespace {

using Name = RoomButtonName;

// The bar is looked up on each call; without one the change is dropped, while the caller's state
// still moves on.
void Show(const TableContext& context, std::initializer_list<RoomButtonName> names) {
    if (RoomButtonsController* bar = context.Bar()) bar->ShowButton(names);
}

void Hide(const TableContext& context, std::initializer_list<RoomButtonName> names) {
    if (RoomButtonsController* bar = context.Bar()) bar->HideButton(names);
}

void WaitingCount(const TableContext& context, bool shown) {
    if (WaitingPositionUpdater* labels = context.WaitingLabels()) labels->EnableWaitingData(shown);
}

void Position(const TableContext& context, bool shown) {
    if (WaitingPositionUpdater* labels = context.WaitingLabels()) labels->EnablePositionData(shown);
}

// Folded, all-in and out-of-money players count as playing too; any state not listed, such as
// Room, does not.
bool Playing(const TableContext& context) {
    switch (context.OwnState()) {
        case UserState::Play:
        case UserState::Fold:
        case UserState::SitIn:
        case UserState::NoMoney:
        case UserState::AllIn:
            return true;
        default:
            return false;
    }
}

// A hand is being played: the round is neither "END_GAME" nor "START_GAME".
bool HandRunning(const GameInfo* game) {
    return game && game->round != "END_GAME" && game->round != "START_GAME";
}

// The held game state; none while the holder has none.
const GameInfo* HeldGame(const TableContext& context) {
    const PlayerHolder* holder = context.Holder();
    // The pointer leads into the holder's own value, so it is fetched anew for each use and must
    // not be kept across a wait.
    return holder && holder->gameInfo ? &*holder->gameInfo : nullptr;
}

}  // namespace

void RightUIController::Start() {
    StartCoroutine(StartUp(), "StartUp");
}

engine::Task RightUIController::StartUp() {
    if (EventManager* bus = context().Bus()) {
        bus->SitInUser.Add(this, &RightUIController::SitInUserHandler);
        bus->LeaveUser.Add(this, &RightUIController::LeaveUserHandler);
        // Records that the first half has run, so that OnDestroy removes just what was added even
        // if the wait below never finishes.
        followsSeats_ = true;
    }
    co_await engine::EndOfFrame();
    InitButtons();
    if (EventManager* bus = context().Bus()) {
        bus->OnResetRoom.Add(this, &RightUIController::Reset);
        bus->OnLockChat.Add(this, &RightUIController::SetLockImage);
        followsRoom_ = true;
        // Raised after SetLockImage has been added, so the stored lock reaches this panel's own
        // image as well.
        bus->LockChat(GetBlockChat());
    }
}

void RightUIController::OnDestroy() {
    EventManager* bus = context().Bus();
    if (!bus) return;
    if (followsSeats_) {
        bus->SitInUser.Remove(this, &RightUIController::SitInUserHandler);
        bus->LeaveUser.Remove(this, &RightUIController::LeaveUserHandler);
    }
    if (followsRoom_) {
        bus->OnResetRoom.Remove(this, &RightUIController::Reset);
        bus->OnLockChat.Remove(this, &RightUIController::SetLockImage);
    }
    followsSeats_ = followsRoom_ = false;
}

bool RightUIController::GetBlockChat() {
    engine::Prefs& prefs = engine::Prefs::Get();
    // A missing key reads as an unblocked chat.
    return prefs.HasKey(kBlockChatKey) && prefs.GetInt(kBlockChatKey) != 0;
}

void RightUIController::InitButtons() {
    // Hidden first: only the playing case at the end shows it again, so every early return leaves
    // it hidden.
    SetChatButton(false);
    Show(context(), {Name::OpenMenu, Name::Exit});
    const GameInfo* game = HeldGame(context());
    const bool playing = Playing(context());
    if (game && game->freePlaces == 0 && !playing) {
        // A full sit-and-go offers no waiting list, so only the menu and exit buttons are shown
        // and state is left alone.
        if (context().IsSitAndGo()) return;
        // A position other than 0 means the player is already queued: with position 3 he gets the
        // leave button and his position, with 0 the join button.
        if (game->waitingListPosition != 0) {
            WaitingCount(context(), true);
            InWaitList();
        } else {
            state = State::WaitList;
            Show(context(), {Name::JoinWL});
            Hide(context(), {Name::Play});
            WaitingCount(context(), true);
        }
        if (WaitingPositionUpdater* labels = context().WaitingLabels()) labels->UpdateData();
        return;
    }
    if (!playing) {
        state = State::Default;
        // Play is held back only at a sit-and-go whose hand is running; at other tables it is
        // offered during a hand too.
        if (!(context().IsSitAndGo() && HandRunning(game))) Show(context(), {Name::Play});
        return;
    }
    state = State::Play;
    Show(context(), {Name::Stop});
    SetChatButton(true);
}

void RightUIController::InWaitList() {
    // The early return makes a repeated call harmless to the bar and labels.
    if (state == State::InWaitList) return;
    state = State::InWaitList;
    Hide(context(), {Name::JoinWL});
    Show(context(), {Name::LeaveWL});
    Position(context(), true);
}

void RightUIController::LeaveWaitList() {
    engine::Log::Info("LeaveWaitList");
    // The player goes back to WaitList, not Default, so he can join again and the waiting count
    // stays on display; only his position is hidden.
    state = State::WaitList;
    Show(context(), {Name::JoinWL});
    Hide(context(), {Name::LeaveWL});
    Position(context(), false);
}

void RightUIController::EnableWaitList() {
    const GameInfo* game = HeldGame(context());
    if (state != State::Default || !game) return;
    // Two ways to be offered the list: others are waiting and the player is not queued (count 2,
    // position 0), or he is merely in the room, whatever the count.
    const bool offered = (game->waitingListCount > 0 && game->waitingListPosition == 0) ||
                         context().OwnState() == UserState::Room;
    // The bar follows the state: a player who is not offered the list keeps his buttons.
    if (!offered) return;
    state = State::WaitList;
    Show(context(), {Name::JoinWL});
    Hide(context(), {Name::Play});
    WaitingCount(context(), true);
    // A position other than 0 gets this far only through the Room state above. InWaitList then
    // replaces the join button just shown with the leave button.
    if (game->waitingListPosition != 0) InWaitList();
}

void RightUIController::DisableWaitList() {
    engine::Log::Info("DisableWaitList");
    // A player already queued is in InWaitList, so he keeps his leave button and position when a
    // place comes free.
    if (state != State::WaitList) return;
    state = State::Default;
    Show(context(), {Name::Play});
    Hide(context(), {Name::JoinWL});
    WaitingCount(context(), false);
    Position(context(), false);
}

void RightUIController::StartGame() {
    state = State::Play;
    SetChatButton(true);
    // The call may come from any state, so every button of the other states is hidden, whichever
    // was showing.
    Hide(context(), {Name::Play, Name::JoinWL, Name::LeaveWL});
    WaitingCount(context(), false);
    Position(context(), false);
    Show(context(), {Name::Stop});
}

void RightUIController::StopGame() {
    engine::Log::Info("StopGame");
    state = State::Default;
    // The same rule as in InitButtons, but Play is hidden outright here rather than merely not
    // shown.
    if (context().IsSitAndGo() && HandRunning(HeldGame(context()))) {
        Hide(context(), {Name::Play});
    } else {
        Show(context(), {Name::Play});
    }
    Hide(context(), {Name::Stop});
    SetChatButton(false);
}

void RightUIController::Reset() {
    state = State::Default;
    if (RoomButtonsController* bar = context().Bar()) {
        // The bar itself is switched off along with its buttons; the waiting labels are not
        // touched.
        bar->HideAllButtons();
        bar->SetActive(false);
    }
    SetChatButton(false);
}

void RightUIController::SitInUserHandler(int id) {
    if (context().IsSitAndGo()) return;
    // For the own player only the bar and labels change; state and the chat button are set by
    // StartGame.
    if (id == context().OwnId()) {
        Hide(context(), {Name::JoinWL, Name::LeaveWL, Name::Play});
        WaitingCount(context(), false);
        Position(context(), false);
        Show(context(), {Name::Stop});
        return;
    }
    const GameInfo* game = HeldGame(context());
    const RoomInfo* roomInfo = context().Room();
    // Another player took the last place: with 9 places, the list is considered when the ninth
    // player is listed.
    if (game && roomInfo && static_cast<int>(game->players.size()) == roomInfo->maxPlaces)
        EnableWaitList();
}

void RightUIController::LeaveUserHandler() {
    const GameInfo* game = HeldGame(context());
    const RoomInfo* roomInfo = context().Room();
    // Exactly one free place means the room was full until this player left: 9 places less 8
    // players is 1. This relies on the player list being shortened before the event is raised. The
    // cast keeps the subtraction signed.
    if (game && roomInfo && roomInfo->maxPlaces - static_cast<int>(game->players.size()) == 1)
        DisableWaitList();
}

void RightUIController::EnableChatButton() {
    SetChatButton(true);
}

void RightUIController::SetLockImage(bool locked) {
    // The image stands for the open chat, so it is switched off while the chat is locked.
    if (engine::ui::Image* image = chatButtonImg.Get()) image->SetEnabled(!locked);
}

void RightUIController::ChatClick() {
    if (PopupViewManager* popups = context().Popups()) popups->ShowPlayerChat();
}

void RightUIController::SetChatButton(bool shown) {
    if (chatButton) chatButton->SetActive(shown);
}

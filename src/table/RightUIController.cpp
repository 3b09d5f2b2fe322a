#include "table/RightUIController.h"

#include "core/EventManager.h"
#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "table/RoomButtonsController.h"
#include "table/RoomContext.h"
#include "table/WaitingPositionUpdater.h"
#include "ui/PopupViewManager.h"

namespace {

using Name = RoomButtonName;

EventManager* Bus() {
    Provider* locator = Provider::Instance();
    return locator ? locator->EventManager() : nullptr;
}

void Show(std::initializer_list<RoomButtonName> names) {
    if (RoomButtonsController* bar = RoomButtonsController::Instance()) bar->ShowButton(names);
}

void Hide(std::initializer_list<RoomButtonName> names) {
    if (RoomButtonsController* bar = RoomButtonsController::Instance()) bar->HideButton(names);
}

void WaitingCount(bool shown) {
    if (WaitingPositionUpdater* labels = WaitingPositionUpdater::Instance())
        labels->EnableWaitingData(shown);
}

void Position(bool shown) {
    if (WaitingPositionUpdater* labels = WaitingPositionUpdater::Instance())
        labels->EnablePositionData(shown);
}

bool Playing() {
    switch (room::OwnState()) {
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
const GameInfo* HeldGame() {
    const PlayerHolder* holder = room::Holder();
    return holder && holder->gameInfo ? &*holder->gameInfo : nullptr;
}

}  // namespace

void RightUIController::Start() {
    StartCoroutine(StartUp(), "StartUp");
}

engine::Task RightUIController::StartUp() {
    if (EventManager* bus = Bus()) {
        bus->SitInUser.Add(this, &RightUIController::SitInUserHandler);
        bus->LeaveUser.Add(this, &RightUIController::LeaveUserHandler);
        followsSeats_ = true;
    }
    co_await engine::EndOfFrame();
    InitButtons();
    if (EventManager* bus = Bus()) {
        bus->OnResetRoom.Add(this, &RightUIController::Reset);
        bus->OnLockChat.Add(this, &RightUIController::SetLockImage);
        followsRoom_ = true;
        bus->LockChat(GetBlockChat());
    }
}

void RightUIController::OnDestroy() {
    EventManager* bus = Bus();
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
    return prefs.HasKey(kBlockChatKey) && prefs.GetInt(kBlockChatKey) != 0;
}

void RightUIController::InitButtons() {
    SetChatButton(false);
    Show({Name::OpenMenu, Name::Exit});
    const GameInfo* game = HeldGame();
    const bool playing = Playing();
    if (game && game->freePlaces == 0 && !playing) {
        if (room::IsSitAndGo()) return;
        if (game->waitingListPosition != 0) {
            WaitingCount(true);
            InWaitList();
        } else {
            state = State::WaitList;
            Show({Name::JoinWL});
            Hide({Name::Play});
            WaitingCount(true);
        }
        if (WaitingPositionUpdater* labels = WaitingPositionUpdater::Instance())
            labels->UpdateData();
        return;
    }
    if (!playing) {
        state = State::Default;
        if (!(room::IsSitAndGo() && HandRunning(game))) Show({Name::Play});
        return;
    }
    state = State::Play;
    Show({Name::Stop});
    SetChatButton(true);
}

void RightUIController::InWaitList() {
    if (state == State::InWaitList) return;
    state = State::InWaitList;
    Hide({Name::JoinWL});
    Show({Name::LeaveWL});
    Position(true);
}

void RightUIController::LeaveWaitList() {
    engine::Log::Info("<color=red>LeaveWaitList</color>");
    state = State::WaitList;
    Show({Name::JoinWL});
    Hide({Name::LeaveWL});
    Position(false);
}

void RightUIController::EnableWaitList() {
    const GameInfo* game = HeldGame();
    if (state != State::Default || !game) return;
    const bool offered = (game->waitingListCount > 0 && game->waitingListPosition == 0) ||
                         room::OwnState() == UserState::Room;
    // The bar follows the state: a player who is not offered the list keeps his buttons.
    if (!offered) return;
    state = State::WaitList;
    Show({Name::JoinWL});
    Hide({Name::Play});
    WaitingCount(true);
    if (game->waitingListPosition != 0) InWaitList();
}

void RightUIController::DisableWaitList() {
    engine::Log::Info("<color=red>DisableWaitList</color>");
    if (state != State::WaitList) return;
    state = State::Default;
    Show({Name::Play});
    Hide({Name::JoinWL});
    WaitingCount(false);
    Position(false);
}

void RightUIController::StartGame() {
    state = State::Play;
    SetChatButton(true);
    Hide({Name::Play, Name::JoinWL, Name::LeaveWL});
    WaitingCount(false);
    Position(false);
    Show({Name::Stop});
}

void RightUIController::StopGame() {
    engine::Log::Info("<color=red>StopGame</color>");
    state = State::Default;
    if (room::IsSitAndGo() && HandRunning(HeldGame())) {
        Hide({Name::Play});
    } else {
        Show({Name::Play});
    }
    Hide({Name::Stop});
    SetChatButton(false);
}

void RightUIController::Reset() {
    state = State::Default;
    if (RoomButtonsController* bar = RoomButtonsController::Instance()) {
        bar->HideAllButtons();
        bar->SetActive(false);
    }
    SetChatButton(false);
}

void RightUIController::SitInUserHandler(int id) {
    if (room::IsSitAndGo()) return;
    if (id == room::OwnId()) {
        Hide({Name::JoinWL, Name::LeaveWL, Name::Play});
        WaitingCount(false);
        Position(false);
        Show({Name::Stop});
        return;
    }
    const GameInfo* game = HeldGame();
    const RoomInfo* roomInfo = room::Room();
    if (game && roomInfo && static_cast<int>(game->players.size()) == roomInfo->maxPlaces)
        EnableWaitList();
}

void RightUIController::LeaveUserHandler() {
    const GameInfo* game = HeldGame();
    const RoomInfo* roomInfo = room::Room();
    if (game && roomInfo && roomInfo->maxPlaces - static_cast<int>(game->players.size()) == 1)
        DisableWaitList();
}

void RightUIController::EnableChatButton() {
    SetChatButton(true);
}

void RightUIController::SetLockImage(bool locked) {
    if (engine::ui::Image* image = chatButtonImg.Get()) image->SetEnabled(!locked);
}

void RightUIController::ChatClick() {
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->ShowPlayerChat();
}

void RightUIController::SetChatButton(bool shown) {
    if (chatButton) chatButton->SetActive(shown);
}

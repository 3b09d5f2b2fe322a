// The table manager's life, its events, the hand-result sub-state and the logo.

#include "table/RoomGameManager.h"

#include "core/EventManager.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "net/ApplicationControl.h"
#include "net/Payload.h"
#include "ui/ApplicationFlags.h"
#include "ui/GiftPictures.h"

namespace {

using engine::Log;

// Does nothing when no application flags are registered.
void SetWindowState(WindowState state) {
    if (ApplicationFlags* flags = FindHook<ApplicationFlags>()) flags->WindowState = state;
}

}  // namespace

void RoomGameManager::Awake() {
    // This override hides the singleton's own awake step, so it has to be called by hand, and
    // before the table is followed.
    Singleton<RoomGameManager>::Awake();
    // The state is the manager's own: the follower goes with both.
    state_.FollowTable([this](const TableState& state, const TableNews& news) {
        OnTableNews(state, news);
    });
}

void RoomGameManager::OnTableNews(const TableState& state, const TableNews& news) {
    switch (news.change) {
        // The cards are copied into strings of the coroutine's own, since it can run on after the
        // news it was started from has gone.
        case TableChange::Street:
            // The bets fly into the pot, which then shows the server's amount, and the street's
            // cards are laid.
            StartCoroutine(Flop(std::vector<std::string>(news.cards.begin(), news.cards.end()),
                                state.Pot()),
                           kFlopTask);
            break;
        case TableChange::BetFolded:
            MoveFromUserToBank(news.playerId, true);
            break;
        // Every winner gets a move of his own, and an amount of 0 or less gets none: payouts of
        // 300, 0 and 120 start two moves.
        case TableChange::Result:
            // The winnings leave the pot for their seats a while after the result.
            for (const Winner& payout : state.Winners())
                if (payout.amount > 0)
                    MoveFromBankToUser(payout.playerId, payout.amount, kPayoutDelaySeconds);
            break;
        case TableChange::SatDown:
            if (news.player) ShowSeated(*news.player);
            break;
        default:
            break;
    }
}

// These subscriptions last while the manager is enabled; the two hand-step events of Start last
// until it is destroyed. Every line added here needs its counterpart in OnDisable, or a disabled
// manager would still be called.
void RoomGameManager::OnEnable() {
    if (EventManager* bus = context().Bus()) {
        bus->OnShowLeaderBoard.Add(this, &RoomGameManager::OnShowLeaderBoard);
        bus->OnLockChat.Add(this, &RoomGameManager::OnLockChat);
        bus->OnMessage.Add(this, &RoomGameManager::OnSeatMessage);
        bus->OnUserInitEvent.Add(this, &RoomGameManager::OnSeatInit);
        bus->OnUserUpdateEvent.Add(this, &RoomGameManager::OnSeatUpdate);
        bus->OnLeaveUser.Add(this, &RoomGameManager::OnSeatLeave);
        bus->OnShowHand.Add(this, &RoomGameManager::OnSeatShowHand);
        bus->OnUserVipUpdate.Add(this, &RoomGameManager::OnSeatVip);
        bus->OnGetChatMsg.Add(this, &RoomGameManager::OnSeatChat);
    }
    // Set with or without a bus, as the window state does not depend on the events.
    SetWindowState(WindowState::Room);
}

void RoomGameManager::OnDisable() {
    if (EventManager* bus = context().Bus()) {
        bus->OnShowLeaderBoard.Remove(this, &RoomGameManager::OnShowLeaderBoard);
        bus->OnLockChat.Remove(this, &RoomGameManager::OnLockChat);
        bus->OnMessage.Remove(this, &RoomGameManager::OnSeatMessage);
        bus->OnUserInitEvent.Remove(this, &RoomGameManager::OnSeatInit);
        bus->OnUserUpdateEvent.Remove(this, &RoomGameManager::OnSeatUpdate);
        bus->OnLeaveUser.Remove(this, &RoomGameManager::OnSeatLeave);
        bus->OnShowHand.Remove(this, &RoomGameManager::OnSeatShowHand);
        bus->OnUserVipUpdate.Remove(this, &RoomGameManager::OnSeatVip);
        bus->OnGetChatMsg.Remove(this, &RoomGameManager::OnSeatChat);
    }
    SetWindowState(WindowState::Null);
}

void RoomGameManager::Start() {
    // Kept so that OnDestroy can tell whether the context still gives the same bus.
    bus_ = context().Bus();
    if (bus_) {
        bus_->OnWinnerPartState.Add(this, &RoomGameManager::OnWinnerPartState);
        bus_->OnPlayState.Add(this, &RoomGameManager::OnPlayState);
        subscribedSteps_ = true;
    }
    // With no configured address giftUrlPath keeps the value it had.
    if (std::optional<std::string> gifts = gifts::ConfiguredAddress()) giftUrlPath = *gifts;
    chipsMask = ChipStack::BuildDenominations();
    // Without room data at this point the logo stays as the layout has it.
    if (const RoomInfo* room = context().Room()) SetLogo(room->roomType, room->gameType);
}

// The stored pointer is first compared with the bus the context gives now and used only if they
// match, so a bus that has gone or been replaced is not touched through it.
void RoomGameManager::OnDestroy() {
    // The bus is a plain object of the locator; it may already be gone at shut-down.
    if (subscribedSteps_ && context().Bus() == bus_ && bus_) {
        bus_->OnWinnerPartState.Remove(this, &RoomGameManager::OnWinnerPartState);
        bus_->OnPlayState.Remove(this, &RoomGameManager::OnPlayState);
    }
    subscribedSteps_ = false;
    SetWindowState(WindowState::Null);
}

// Does not write the state itself: the event comes back through OnWinnerPartState, which stores
// it. Without a bus, or before Start has subscribed, the state therefore stays as it was. Asking
// for the current state sends nothing.
void RoomGameManager::SetWinnerPart(WinnerCheckState state) {
    if (state == winnerCheckState) return;
    if (EventManager* bus = context().Bus()) bus->SendWinnerPartState(state);
}

void RoomGameManager::OnWinnerPartState(WinnerCheckState state) {
    // Stored before the next event goes out, so whoever handles CheckState already finds the new
    // state. TableToDefault leads on to CheckState, which reaches OnPlayState and clears the moved
    // list.
    winnerCheckState = state;
    if (state != WinnerCheckState::TableToDefault) return;
    if (EventManager* bus = context().Bus()) bus->SendPlayStep(PlayStep::CheckState);
}

// The steps also arrive from the bus when others raise them, so each case must work without a
// preceding SetWinnerPart.
void RoomGameManager::OnPlayState(PlayStep step) {
    switch (step) {
        case PlayStep::StartGame:
            SetShape(false);
            break;
        case PlayStep::Winner:
            DisableAllUI();
            break;
        case PlayStep::CheckState:
            ClearMovedList();
            break;
        default:
            break;
    }
}

void RoomGameManager::SetLogo(const std::string& roomType, const std::string& gameType) {
    // A missing one of these four leaves the present logo in place, even if another picture was
    // wanted.
    if (!logoTexasHoldem || !logoTexasSitNGo || !logoOmahaHoldem || !logoOmahaSitNGo) {
        Log::Error("Problem with logo texture");
        return;
    }
    if (!logo) return;
    const bool spin = context().RoomKind() == CurrentRoom::SpinNGo;
    // Any room type other than "texas" gets an Omaha logo.
    const bool texas = roomType == "texas";
    const bool holdem = gameType == "QZ_POKER";
    engine::ui::SpritePtr chosen;
    // The game type is asked before the room kind: "QZ_POKER" gives a Holdem logo even in a
    // Spin'n'Go room. With "texas" and another game type, a Spin'n'Go room gets logoTexasSpinNGo
    // and any other room logoTexasSitNGo.
    if (holdem) {
        chosen = texas ? logoTexasHoldem : logoOmahaHoldem;
    } else if (spin) {
        chosen = texas ? logoTexasSpinNGo : logoOmahaSpinNGo;
    } else {
        chosen = texas ? logoTexasSitNGo : logoOmahaSitNGo;
    }
    logo->SetSprite(chosen);
}

void RoomGameManager::EnableScreenFill(bool enable) {
    if (!screenFill) {
        Log::Error("Screen Fill error");
        return;
    }
    screenFill->SetActive(enable);
}

bool RoomGameManager::InRoom() const {
    return context().AppState() == ApplicationState::Room;
}

bool RoomGameManager::TableShown() const {
    if (InRoom()) return true;
    // In the lobby the table counts as shown only while its object and all its parents are active;
    // in states other than Room and Lobby it never does, even with the object active.
    return context().AppState() == ApplicationState::Lobby && gameObject().activeInHierarchy();
}

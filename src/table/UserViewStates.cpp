// The seat's player state: the state the table is built with and its later changes, a player
// leaving, shown cards, the hand steps, chat lines, VIP changes, the sit-out look and the
// delayed freeing of the seat.

#include <charconv>

#include "core/EventManager.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "data/records/ChatMessageData.h"
#include "engine/log/Log.h"
#include "table/LeftUIController.h"
#include "table/RightUIController.h"
#include "table/RoomGameManager.h"
#include "table/SeatObjects.h"
#include "table/UserViewController.h"
#include "ui/PopupViewManager.h"

using table_seat::SetShown;

using table_seat::HandUnderWay;
using table_seat::IsTournamentRoom;
using table_seat::StateName;

namespace {

// The table bar's chat button, offered to the player on his own seat.
void EnableChatButton(const TableContext& context) {
    if (RightUIController* bar = context.RightPanel()) bar->EnableChatButton();
}

}  // namespace

// The state goes to the shared PlayerHolder, not to this seat, which is why the method can be
// const. Callers in this class test for the own seat first, since any other seat would overwrite
// the own player's state.
void UserViewController::SetOwnUserState(UserState state) const {
    if (PlayerHolder* holder = context().Holder()) holder->userState = state;
}

// Delays the sit-out look until the running result is over. The coroutine polls once a frame and
// also compares the resultsEnded counter with its value at the start: if it was 4 and is now 5,
// the wait ends even though winnerState has already moved on to the next hand.
engine::Task UserViewController::ViewSitOut() {
    const int startedFor = userId;
    const RoomGameManager* atStart = context().Table();
    const int endedBefore = atStart ? atStart->resultsEnded : 0;
    for (;;) {
        const RoomGameManager* table = context().Table();
        if (!table) co_return;
        // A result whose end the next hand's start has followed in the same frame has ended too.
        if (table->winnerState == WinnerState::WinnerShowEnd || table->resultsEnded != endedBefore)
            break;
        co_await engine::EndOfFrame();
    }
    // The player may have left during the wait and another may have sat down. The test for 0 is
    // needed as well, because a seat that was empty at both moments would pass the comparison.
    if (userId != startedFor || startedFor == 0) co_return;
    SetUserToGrayScale();
    cards.HideGameKindCards();
    SetShown(afkState, true);
    stack.ShowStack(false);
    StartCoroutine(DisableAfkText(), "DisableAfkText");
}

// Ends the short notice begun by ViewSitOut: after two seconds the stack is shown again in place
// of the away sign. The grey look is not undone here, so the seat stays grey while the player sits
// out.
engine::Task UserViewController::DisableAfkText() {
    co_await engine::WaitSeconds(2);
    SetShown(afkState, false);
    clock.HideCaption();
    stack.ShowStack(true);
}

// Frees the seat after a delay. The chat line is sent before the wait, while userId still belongs
// to the leaving player, and an empty seat sends none.
engine::Task UserViewController::WaitAndSetPlaceToDefault(float time) {
    const int startedFor = userId;
    if (startedFor != 0) SendChatLine("stopped playing");
    co_await engine::WaitSeconds(time);
    // A different player who took the seat during the wait must not be cleared away with the old
    // one.
    if (userId != startedFor) co_return;
    // Must come before SetUserToNormal, which returns at once for SitOut and would leave the freed
    // seat grey.
    playerState = PlayerState::None;
    SetPlaceToDefault();
    SetUserToNormal();
    isDisable = false;
    // Zero marks an empty seat. The event handlers below test for it first and then ignore
    // whatever arrives for a player.
    userId = 0;
    const RoomGameManager* table = context().Table();
    const bool ownSeated = table && table->playerController;
    const bool tournamentStarted = table && IsTournamentRoom(context()) && table->gameIsStarted;
    // An empty place is of use only to someone who can still sit down, so it disappears once the
    // own player has a seat or the tournament has started. Otherwise it stays visible.
    if (ownSeated || tournamentStarted) gameObject().SetActive(false);
}

void UserViewController::SetUserToGrayScale() {
    if (auto* table = context().Table())
        table->SetUserGrayscale(this, UserImageState::Grayscale);
}

// A sat-out player keeps the grey look whoever asks for the normal one. The test reads playerState
// as it stands at the call, so the order of the two matters to callers.
void UserViewController::SetUserToNormal() {
    if (playerState == PlayerState::SitOut) return;
    if (auto* table = context().Table())
        table->SetUserGrayscale(this, UserImageState::Normal);
}

// Sets up the seat from a complete state, without relying on the earlier one: playerState, the
// card backs if a hand is running and, on the own seat, the table controls. Events for other
// players fail the id test, which compares the number as text.
void UserViewController::OnUserInitEvent(const std::string& id, PlayerState state) {
    RoomGameManager* table = context().Table();
    if (userId != 0 && id == std::to_string(userId)) {
        // The number of backs to lay down: two for "texas", four for every other game kind.
        const int backs = table_seat::GameKind(context()) == "texas" ? 2 : 4;
        const bool own = IsOwnSeat();
        const bool underWay = HandUnderWay(context());
        // Stays null on other players' seats, so each later test of panel also tests for the own
        // seat.
        LeftUIController* panel = own ? context().LeftPanel() : nullptr;
        // The defaults come before the switch so that a case can still change the sit-out box
        // afterwards, as SitOut does.
        if (panel) panel->EnableDefaultCheckBoxes();
        if (own) {
            engine::Log::Info("Init User Status: " + StateName(state));
        }
        switch (state) {
            case PlayerState::SitIn:
                playerState = PlayerState::SitIn;
                if (own) {
                    SetOwnUserState(UserState::SitIn);
                    if (panel) panel->DisableSitout();
                    if (table) table->DisableAllUI();
                    if (table && CanRebuy(stack.GetUserStack())) table->SetRebuyButton(true);
                    EnableChatButton(context());
                }
                // A player who is merely seated has no part in the running hand, so no backs are
                // laid for him, unlike in the Play case.
                if (underWay && table) table->DisableUser(userId);
                break;
            case PlayerState::Play:
                playerState = PlayerState::Play;
                if (own) {
                    SetOwnUserState(UserState::Play);
                    EnableChatButton(context());
                    if (table) table->SetRebuyButton(false);
                    if (panel) panel->EnableAndResetSitOutCheckbox();
                }
                if (underWay) cards.SetCards(true, backs);
                break;
            case PlayerState::NoMoney:
                playerState = PlayerState::NoMoney;
                if (own) {
                    SetOwnUserState(UserState::NoMoney);
                    if (table) table->DisableAllUI();
                    EnableChatButton(context());
                }
                // A player without money can still be in the running hand, for which he keeps his
                // backs. Between hands the seat is disabled instead.
                if (underWay) {
                    cards.SetCards(true, backs);
                } else if (table) {
                    table->DisableUser(userId);
                }
                break;
            case PlayerState::Fold:
                playerState = PlayerState::Fold;
                if (own) {
                    SetOwnUserState(UserState::Fold);
                    if (table) table->DisableAllUI();
                    EnableChatButton(context());
                    cards.HideGameKindCards();
                }
                if (table) table->DisableUser(userId);
                cards.SetCards(false, 0);
                break;
            case PlayerState::AllIn:
                playerState = PlayerState::AllIn;
                if (own) {
                    SetOwnUserState(UserState::AllIn);
                    if (table) table->DisableAllUI();
                    EnableChatButton(context());
                }
                if (underWay) cards.SetCards(true, backs);
                break;
            case PlayerState::SitOut:
                playerState = PlayerState::SitOut;
                if (table) table->DisableUser(userId);
                if (own) {
                    // The holder records a sat-out player as SitIn. The finer distinction survives
                    // only in this seat's playerState.
                    SetOwnUserState(UserState::SitIn);
                    if (table && CanRebuy(stack.GetUserStack())) table->SetRebuyButton(true);
                    if (panel) panel->EnableSitoutCheckbox(true);
                    EnableChatButton(context());
                }
                break;
            case PlayerState::SitOutNextRound:
                playerState = PlayerState::SitOutNextRound;
                if (own) {
                    // He still plays the current hand, so the holder keeps Play and only the
                    // checkbox shows that he will sit out.
                    SetOwnUserState(UserState::Play);
                    EnableChatButton(context());
                    if (table) table->SetRebuyButton(false);
                    if (panel) panel->EnableSitoutCheckbox(true);
                }
                if (underWay) cards.SetCards(true, backs);
                break;
            case PlayerState::None:
                break;
        }
    }
    // The own cards are shown face up, never as backs.
    if (table && table->playerController == this) cards.SetCards(false, 0);
}

// Applies a change to a player already seated. The cases run while playerState still holds the old
// state, and the new one is stored at the very end, so a case can tell a real change from a
// repetition.
void UserViewController::OnUserUpdateEvent(const std::string& id, PlayerState state) {
    if (userId == 0 || id != std::to_string(userId) || state == PlayerState::None) return;
    RoomGameManager* table = context().Table();
    const WinnerState winner = table ? table->winnerState : WinnerState::None;
    const bool own = IsOwnSeat();
    if (own) engine::Log::Info("Update User Status: " + StateName(state));
    EventManager* bus = context().Bus();
    LeftUIController* panel = own ? context().LeftPanel() : nullptr;
    switch (state) {
        case PlayerState::SitIn:
            if (own) {
                SetOwnUserState(UserState::SitIn);
                if (panel) panel->EnableDefaultCheckBoxes();
                if (RightUIController* bar = context().RightPanel()) bar->StartGame();
                if (table && CanRebuy(stack.GetUserStack())) table->SetRebuyButton(true);
                if (panel) panel->DisableSitout();
            }
            if (bus) bus->SendSitInUser(userId);
            // While a result is on show the seat is left as it is. It is disabled only if a hand
            // is running and no winner state is set.
            if (HandUnderWay(context()) && winner == WinnerState::None && table) table->DisableUser(userId);
            // Relies on the old state: a second SitIn in a row adds no further line to the chat.
            if (playerState != PlayerState::SitIn) SendChatLine("joined the game");
            break;
        case PlayerState::Play:
            if (own) {
                SetOwnUserState(UserState::Play);
                EnableChatButton(context());
                if (table) table->SetRebuyButton(false);
                if (panel) panel->EnableAndResetSitOutCheckbox();
                if (bus) bus->SendSitInUser(userId);
                if (panel) panel->EnableDefaultCheckBoxes();
            }
            // During WinnerShow the look of the seat is not touched.
            if (winner != WinnerState::WinnerShow) SetUserToNormal();
            break;
        case PlayerState::NoMoney:
            if (own) SetOwnUserState(UserState::NoMoney);
            if (winner != WinnerState::WinnerShow && table) table->DisableUser(userId);
            break;
        case PlayerState::Fold:
            if (own) SetOwnUserState(UserState::Fold);
            break;
        case PlayerState::AllIn:
            if (own) SetOwnUserState(UserState::AllIn);
            break;
        case PlayerState::SitOut:
            if (own) SetOwnUserState(UserState::SitIn);
            if (panel && winner == WinnerState::None) panel->EnableSitoutCheckbox(true);
            // With a result on the table, the grey look has to wait for its end, which ViewSitOut
            // takes care of. Without one, only the own checkbox changes here.
            if (winner != WinnerState::None) StartCoroutine(ViewSitOut(), "ViewSitOut");
            break;
        case PlayerState::SitOutNextRound:
            if (own) {
                SetOwnUserState(UserState::Play);
                if (panel) panel->EnableSitoutCheckbox(true);
            }
            break;
        case PlayerState::None:
            return;
    }
    playerState = state;
}

// If the own state is Room, the place is emptied and stays on view, and the bus is told that
// someone left. In a started tournament it is hidden instead, since nobody can take it. In every
// other own state the seat is simply hidden.
void UserViewController::OnLeaveUser(int id) {
    if (userId == 0 || id != userId) return;
    if (context().OwnState() == UserState::Room) {
        userId = 0;
        SetPlaceToDefault();
        const RoomGameManager* table = context().Table();
        if (IsTournamentRoom(context()) && table && table->gameIsStarted) {
            gameObject().SetActive(false);
        } else if (EventManager* bus = context().Bus()) {
            bus->SendLeaveUser();
        }
        return;
    }
    gameObject().SetActive(false);
}

void UserViewController::OnShowHand(int id, int index, const std::string& card) {
    if (userId == 0 || id != userId) return;
    // The backs have to go before the face is shown. One event carries one card, placed by its
    // index, so a hand of two needs two calls.
    cards.SetCards(false, 0);
    cards.ShowFaceUpCard(index, card);
}

void UserViewController::OnPlayState(PlayStep step) {
    if (step == PlayStep::Winner) {
        clock.SetStaticWheel(false);
        return;
    }
    // The result goes when the table is cleared for the next hand, at the latest when it starts.
    if (step == PlayStep::StartGame) clock.HideResult();
    // StartGame has done its work above and ends here. Only CheckState goes on to clear the blind
    // icons and the dealer mark for the next hand.
    if (step != PlayStep::CheckState) return;
    clock.HideResult();
    if (IsOwnSeat()) OfferChipsWhenShort();
    SetShown(sbIcon, false);
    SetShown(bBIcon, false);
    SetDealer(false);
}

// Picks at most one window for a player whose stack is below the small bet. With a small bet of
// 50, a stack of 49 is short and one of 50 is not.
void UserViewController::OfferChipsWhenShort() {
    const PlayerHolder* holder = context().Holder();
    if (!holder || !holder->gameInfo || !holder->roomInfo) return;
    if (!(stack.GetUserStack() < holder->gameInfo->smallBet)) return;
    PopupViewManager* popups = context().Popups();
    if (!popups) return;
    // Tested before auto rebuy, since a balance below the minimum buy-in cannot pay for a rebuy at
    // all. With a minimum of 1000, a balance of 800 leads to BuyNow, and 1000 goes on to the next
    // tests.
    if (holder->Balance() < holder->roomInfo->minBuyIn) {
        popups->OpenPopup(WindowType::BuyNow);
        return;
    }
    RoomGameManager* table = context().Table();
    if (table && table->GetAutoRebuy()) return;
    // CheckState comes again with later hands, and a window still open from before must not be
    // stacked twice.
    if (popups->ContainPopup(WindowType::SitIn)) return;
    if (holder->roomInfo->gameType == "QZ_POKER") popups->OpenPopup(WindowType::SitIn);
}

// A message passes three filters before it is shown: the seat's player, the table's chat lock and
// the ignore list. One that fails any of them reaches neither the seat's bubble nor the chat log.
void UserViewController::OnGetChatMsg(const ChatMessageData& data) {
    if (userId == 0 || data.playerId != userId) return;
    const RoomGameManager* table = context().Table();
    if (table && table->LockChat) return;
    const DirectoryHolder* directory = context().Directory();
    if (directory && directory->userData) {
        const std::string sender = std::to_string(data.playerId);
        for (const auto& ignored : directory->userData->ignored)
            if (ignored.id == sender) return;
    }
    if (chatField) chatField->ShowMessage(data.message);
    SendChatLine(data.message);
}

void UserViewController::OnUserVipUpdate(const std::string& id, const std::string& vipStatus) {
    if (userId == 0 || id != std::to_string(userId)) return;
    int level = 0;
    const auto [end, error] =
        std::from_chars(vipStatus.data(), vipStatus.data() + vipStatus.size(), level);
    // The whole text has to be a number. "3" passes, while "3x" stops before its end, and an empty
    // or overflowing text gives an error. In those cases the old icon stays.
    if (error != std::errc() || end != vipStatus.data() + vipStatus.size()) {
        engine::Log::Error("not a VIP level: '" + vipStatus +
                           "'");
        return;
    }
    identity.SetVipIcon(level);
}

// The own action panel, the waiting panel and the player's table options.

#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "net/ApplicationControl.h"
#include "net/ConnectionManager.h"
#include "net/Payload.h"
#include "table/RaiseController.h"
#include "table/RoomGameManager.h"
#include "table/SliderDataController.h"
#include "table/TurnRules.h"
#include "table/UserViewController.h"

namespace {

void Hide(const engine::Ref<engine::GameObject>& object) {
    if (object) object->SetActive(false);
}

}  // namespace

// The buttons are hidden one by one here because EnableWaitUI(false) returns before its own loop
// and touches only the waiting panel.
void RoomGameManager::DisableAllUI() {
    SetGameUI(false);
    for (const auto* button : {&Call, &Check, &Bet, &AllIn, &Fold, &Raise}) Hide(*button);
    EnableWaitUI(false);
}

// Switching the panel on also closes the action row, so the two are not shown together. Switching
// it off does not bring the row back; the caller has to open it with SetGameUI.
void RoomGameManager::EnableWaitUI(bool enable) {
    if (waitUi) waitUi->SetActive(enable);
    if (!enable) return;
    SetGameUI(false);
    for (const auto* button : {&Call, &Check, &Bet, &AllIn, &Fold, &Raise}) Hide(*button);
}

bool RoomGameManager::isEnableWaitUI() const {
    return waitUi && waitUi->activeSelf();
}

void RoomGameManager::SetGameUI(bool open) {
    if (!gameUI) return;
    // A turn that ends while an amount panel is open gives the row back as it was.
    if (!open)
        if (RaiseController* panels = context().AmountPanels()) panels->EnableButton();
    gameUI->SetActive(open);
    // The amount model is set up anew on closing as well as on opening, and before the buttons are
    // chosen.
    if (SliderDataController* slider = context().AmountModel()) slider->Init();
    if (open) ShowTurnActions();
}

// Shows buttons only when the turn in the table state is the own player's; a playerId of 0 means
// nobody's turn. Without game info the small bet counts as 0, and without an own seat the stack
// does.
void RoomGameManager::ShowTurnActions() {
    const TurnState& turn = state_.Turn();
    if (turn.playerId == 0 || turn.playerId != context().OwnId()) return;
    const PlayerHolder* holder = context().Holder();
    const Decimal smallBet = holder && holder->gameInfo ? holder->gameInfo->smallBet : Decimal();
    const UserViewController* own = playerController.Get();
    const TurnButtons buttons = TurnButtonsOf(turn.actions, context().IsAllInRoom(),
                                              own ? own->GetUserStack() : Decimal(), smallBet);
    const auto show = [](const engine::Ref<engine::GameObject>& button,
                         const std::optional<bool>& shown) {
        // An empty value means no decision for that button, which then stays as it was.
        if (button && shown) button->SetActive(*shown);
    };
    show(Call, buttons.call);
    show(Check, buttons.check);
    show(Bet, buttons.bet);
    show(AllIn, buttons.allIn);
    show(Fold, buttons.fold);
    show(Raise, buttons.raise);
}

// Also false when a parent of the row is hidden, unlike isEnableWaitUI, which asks only for the
// panel's own flag.
bool RoomGameManager::isGameUIActive() const {
    return gameUI && gameUI->activeInHierarchy();
}

void RoomGameManager::CheckPlayerCount() {
    const PlayerHolder* holder = context().Holder();
    if (holder && holder->gameInfo && holder->gameInfo->players.size() == 1) DisableAllUI();
}

void RoomGameManager::SetRebuyButton(bool visible) {
    if (context().IsSitAndGo()) return;
    if (rebuyButton) rebuyButton->SetActive(visible);
}

// Takes the smaller of the balance and the room left under the maximum. With a maximum of 1000 and
// a stack of 300, a balance of 500 gives 500 and one of 900 gives 700. A stack of 1200 gives -200,
// which GetAutoRebuy does not send.
Decimal RoomGameManager::AutoRebuyAmount(const Decimal& balance, const Decimal& stack,
                                         const Decimal& maxBuyIn) {
    const Decimal room = maxBuyIn - stack;
    return balance < room ? balance : room;
}

// More than a getter: with the option on, each call outside a sit-and-go can send a rebuy request.
// The returned value is the option itself, whether or not a request went out.
bool RoomGameManager::GetAutoRebuy() {
    if (!autoRebuy || context().IsSitAndGo()) return autoRebuy;
    const PlayerHolder* holder = context().Holder();
    ConnectionManager* connection = context().Requests();
    if (!holder || !holder->roomInfo || !connection) return autoRebuy;
    const Decimal amount =
        AutoRebuyAmount(holder->Balance(), GetUserChips(), holder->roomInfo->maxBuyIn);
    if (amount > Decimal(0)) {
        connection->Rebuy(amount);
    } else {
        engine::Log::Warning(
            "the stack is at the maximum buy-in or "
            "there is no balance: no rebuy of " +
            amount.ToString());
    }
    return autoRebuy;
}

void RoomGameManager::CancelBuyIn() {
    const PlayerHolder* holder = context().Holder();
    if (!holder || !holder->roomInfo) return;
    const UserState state = holder->userState;
    if (state != UserState::Play && state != UserState::Fold && state != UserState::NoMoney) return;
    // GetUserChips gives 0 when the own player has no visible seat, so that case also counts as
    // below the small bet.
    if (GetUserChips() >= holder->roomInfo->smallBet) return;
    if (ConnectionManager* connection = context().Requests()) connection->StopGame();
}

void RoomGameManager::SetSitOut(bool enable) {
    ConnectionManager* connection = context().Requests();
    if (!connection) return;
    if (enable) {
        connection->SitOut();
    } else {
        connection->SitBack();
    }
}

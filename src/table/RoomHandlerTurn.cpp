// The room handler's turn steps: whose turn it is and, on the own turn, the action panel, which
// draws the amount's bounds and the buttons the server allows from the state's turn.

#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "engine/platform/Vibration.h"
#include "engine/prefs/Prefs.h"
#include "table/RoomContext.h"
#include "table/RoomGameManager.h"
#include "table/RoomHandler.h"
#include "ui/PopupViewManager.h"

void RoomHandler::SetNextPlayerEvent(const NextPlayerEventObject& data) {
    if (AudioManager* audio = context().Audio()) {
        audio->StopSFX(AudioClipName::Qz_poker_SecondsHalf);
        audio->StopSFX(AudioClipName::Qz_poker_SecondsLeft);
    }
    room::Message(context(), MessageData(IncomingMessage::NextPlayer, data.playerId));

    RoomGameManager* table = context().Table();
    if (table) {
        const GameInfo* game = context().Game();
        table->State().NextTurn(data.playerId, data.actions.value_or(Actions{}),
                                data.lastRaiseAmount, data.currentBetAmount,
                                game ? game->smallBet : Decimal());
    }
    PopupViewManager* popups = context().Popups();
    const UserState own = context().OwnState();
    if (table && !table->placesGame.empty()) {
        if (own == UserState::Play && data.playerId == context().OwnId()) {
            OwnTurn();
            table->userMove = true;
        } else {
            table->userMove = false;
            if (popups) popups->UnHideGamePopup();
            if (own == UserState::Play && !table->isEnableWaitUI()) table->EnableWaitUI(true);
        }
    }
    if (table && (own == UserState::AllIn || own == UserState::Fold || own == UserState::NoMoney))
        table->DisableAllUI();
    if (const EventManager* bus = context().Bus()) bus->SendPlayTurnEvent(data.playerId);
}

void RoomHandler::OwnTurn() {
    RoomGameManager* table = context().Table();
    if (engine::Prefs::Get().GetInt("Vibration") == 1)
        engine::platform::Vibration::Current().Vibrate();
    if (PopupViewManager* popups = context().Popups()) {
        popups->hideAll = true;
        popups->HideGamePopup();
        popups->hideAll = false;
    }

    // The panel draws the turn the state has just taken: the amount's bounds and the buttons.
    // The pre-selection has fired its choice as the state took the turn.
    table->SetGameUI(true);
}

/*
 * Handles the taps of the bet, raise, pot, half-pot and back buttons, told apart by kind. Bet and
 * Raise send the amount held in the shared amount model, while the two pot kinds work theirs out
 * from the table's money and the player's stack. Back sends nothing and only switches the panels.
 * Both sending paths look up what they need at tap time, and log an error and stop when a part is
 * absent.
 */
#include "table/AmountButton.h"

#include <string>

#include "engine/log/Log.h"
#include "net/ConnectionManager.h"
#include "table/RaiseController.h"
#include "table/RoomGameManager.h"
#include "table/SliderDataController.h"
#include "table/UserViewController.h"

void AmountButton::Click() {
    switch (kind) {
        case Kind::Bet:
        case Kind::Raise:
            SendAmount();
            break;
        case Kind::Pot:
            Pot(false);
            engine::Log::Info("Pot");
            break;
        case Kind::HalfPot:
            Pot(true);
            engine::Log::Info("HalfPot");
            break;
        case Kind::Back:
            if (RaiseController* panels = context().AmountPanels()) panels->EnableButton();
            break;
    }
}

void AmountButton::SendAmount() {
    const SliderDataController* slider = context().AmountModel();
    if (!slider) {
        engine::Log::Error("no amount model: no bet or raise is sent");
        return;
    }
    ConnectionManager* connection = context().Requests();
    if (!connection) {
        engine::Log::Error("no connection manager: nothing is sent");
        return;
    }
    if (kind == Kind::Bet) {
        connection->Bet(slider->amount);
    } else {
        connection->Raise(slider->amount);
    }
}

void AmountButton::Pot(bool half) {
    const RoomGameManager* table = context().Table();
    const UserViewController* seat = table ? table->playerController.Get() : nullptr;
    if (!seat) {
        engine::Log::Error("no own seat: no pot bet is sent");
        return;
    }
    const Decimal pot = half ? table->shapeMoney / 2 : table->shapeMoney;
    if (!half) {
        std::string line = "own bet ";
        line += seat->GetMoney().ToString();
        line += ", pot ";
        line += table->shapeMoney.ToString();
        engine::Log::Info(line);
    }
    ConnectionManager* connection = context().Requests();
    if (!connection) {
        engine::Log::Error("no connection manager: nothing is sent");
        return;
    }
    // A stack equal to the amount goes all in as well: with 500 on the table the half is 250, so a
    // stack of 250 sends AllIn and one of 251 sends HalfPot(250).
    if (seat->GetUserStack() <= pot) {
        connection->AllIn();
    } else if (half) {
        connection->HalfPot(pot);
    } else {
        connection->Pot(pot);
    }
}

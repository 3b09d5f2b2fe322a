/*
 * Turns server error codes into popups requested from PopupViewManager. Handle and
 * HandlePlayerError share ShowCode and differ only over code 500, which Handle treats itself
 * because it needs the reply's cause text and must drop the social token. The fixed texts go
 * through ShowMessage as ViewMessage popups, which the manager posts to the chat instead while a
 * table is running.
 */
#include "ui/ErrorHandler.h"

#include <string>

#include "core/Helper.h"
#include "core/Services.h"
#include "core/holders/PlayerHolder.h"
#include "data/records/BaseResponse.h"
#include "engine/log/Log.h"
#include "ui/PopupViewManager.h"

namespace {

// The current room's minimum buy-in as the limit formatter writes it (no sign, no decimal point).
std::string CurrentMinBuyIn() {
    const PlayerHolder* holder = PlayerHolder::Instance();
    // Without a player holder or a room the amount is a default Decimal; without a formatter it is
    // written by the number's own conversion.
    const Decimal minBuyIn = holder && holder->roomInfo ? holder->roomInfo->minBuyIn : Decimal();
    const Helper* helper = services::Formatter();
    if (!helper) return minBuyIn.ToString();
    return helper->ConvertMoney(minBuyIn, 0, false);
}

void ShowMessage(std::string text) {
    PopupViewManager::Instance()->OpenPopup(WindowType::ViewMessage, WindowState::Null,
                                            {std::move(text)});
}

}  // namespace

void ErrorHandler::Handle(const BaseResponse* data) {
    if (!data) return;
    if (data->code != 500) {
        ShowCode(data->code);
        return;
    }
    PopupViewManager::Instance()->OpenPopup(WindowType::FbLoginError, WindowState::Null,
                                            {data->cause});
    // The callback is empty until it is wired. The popup has been requested by then, so the player
    // is told in both cases.
    if (deleteSocialToken) {
        deleteSocialToken();
    } else {
        engine::Log::Error(
            "no credential store to delete the social token from");
    }
}

void ErrorHandler::HandlePlayerError(int code) {
    if (code != 500) ShowCode(code);
}

void ErrorHandler::ShowCode(int code) {
    switch (code) {
        // Has its own popup kind, which the manager does not refuse at a table, so it opens there
        // rather than becoming a chat line.
        case 13:
            PopupViewManager::Instance()->OpenPopup(WindowType::SitDownError, WindowState::Null,
                                                    {"Ixzgz jpjznxdp!!!"});
            return;
        case 51:
            ShowMessage("You don't have enought \nexperience to play this game");
            return;
        case 59:
            ShowMessage("You cannot do rebuy if you have cards or you are not at the table.");
            return;
        case 61:
            ShowMessage("People with the same IP-address can't play on one table");
            return;
        case 62:
            ShowMessage("This room is only for VIP users!");
            return;
        case 77:
            ShowMessage("This player blocked gifts!");
            return;
        case 78:
            ShowMessage("This player blocked buddy requests!");
            return;
        case 101:
            // The amount is read when the error arrives, so it belongs to the room held at that
            // moment.
            ShowMessage("Your chip balance is too low! Need " + CurrentMinBuyIn() + " chips!");
            return;
        case 105:
            ShowMessage("This seat is already taken!");
            return;
        case 106:
            ShowMessage("Not enough money!");
            return;
        case 203:
            ShowMessage("Daily limit reached!");
            return;
        case 503:
            ShowMessage("Server is not RUNNING");
            return;
        default:
            engine::Log::Warning("no message for error code " +
                                 std::to_string(code));
            return;
    }
}

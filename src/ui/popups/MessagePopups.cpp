/*
 * Puts texts into simple popups. The message and login error popups take the first text they are
 * opened with, through one shared helper, while the jackpot window reads the directory's jackpot
 * list whenever it is enabled.
 */
#include "ui/popups/MessagePopups.h"

#include "core/Helper.h"
#include "core/Services.h"
#include "core/holders/DirectoryHolder.h"
#include "engine/log/Log.h"

namespace {

// The first text into the element; a popup opened without one keeps the layout's text.
void ShowFirstText(const engine::Ref<engine::ui::Text>& element,
                   const std::vector<std::string>& msg, const char* where) {
    // An empty list is logged with the popup's description and returns before msg[0] is read.
    if (msg.empty()) {
        engine::Log::Warning(std::string(where) + " opened without a text");
        return;
    }
    if (element) element->SetText(msg[0]);
}

}  // namespace

void ViewMessagePopup::InitMessage(WindowState, const std::vector<std::string>& msg) {
    ShowFirstText(message, msg, "the message popup");
}

void LoginErrPopUp::InitMessage(WindowState, const std::vector<std::string>& msg) {
    ShowFirstText(message, msg, "the login error popup");
}

void JackpotPopup::OnEnable() {
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    engine::ui::Text* shown = amount.Get();
    // The empty check must come before back(), which has no defined result on an empty list.
    if (!shown || !directory || !directory->jackpot || directory->jackpot->empty()) return;
    shown->SetText(services::FormatterOrPlain().ConvertMoney(directory->jackpot->back().amount,
                                                             MoneyDisplayMode::MODE_SHORT, 0));
}

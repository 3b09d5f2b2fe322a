/*
 * Requests the jackpot once on waking and redraws the label from each value the event bus delivers
 * between enabling and disabling. The answer to the request is not read here, so the label keeps
 * its text until an event arrives.
 */
#include "table/JackpotViewer.h"

#include "core/EventManager.h"
#include "core/Helper.h"
#include "net/ConnectionManager.h"

void JackpotViewer::Awake() {
    if (ConnectionManager* connection = context().Requests()) connection->GetJackpotValue();
}

void JackpotViewer::OnEnable() {
    bus_ = context().Bus();
    if (bus_) bus_->OnGetJackpot.Add(this, &JackpotViewer::UpdateJackpot);
}

void JackpotViewer::OnDisable() {
    // The bus is the context's while it is there: once it has gone it holds no handler.
    if (bus_ && context().Bus() == bus_)
        bus_->OnGetJackpot.Remove(this, &JackpotViewer::UpdateJackpot);
    bus_ = nullptr;
}

void JackpotViewer::UpdateJackpot(const std::string& value) {
    engine::ui::Text* label = jackpotValue.Get();
    if (!label) return;
    const Helper* helper = context().Formatter();
    // Without a formatter the raw text is shown, so "1500" becomes "1500 $".
    std::string text =
        helper ? helper->ConvertMoney(value, MoneyDisplayMode::MODE_NUMBER, 0) : value;
    text.append(" $");
    label->SetText(std::move(text));
}

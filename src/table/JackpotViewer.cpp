#include "table/JackpotViewer.h"

#include "core/EventManager.h"
#include "core/Helper.h"
#include "core/Provider.h"
#include "net/ConnectionManager.h"

void JackpotViewer::Awake() {
    Provider* locator = Provider::Instance();
    if (ConnectionManager* connection = locator ? locator->ConnectionManager() : nullptr)
        connection->GetJackpotValue();
}

void JackpotViewer::OnEnable() {
    Provider* locator = Provider::Instance();
    bus_ = locator ? locator->EventManager() : nullptr;
    if (bus_) bus_->OnGetJackpot.Add(this, &JackpotViewer::UpdateJackpot);
}

void JackpotViewer::OnDisable() {
    Provider* locator = Provider::Instance();
    if (bus_ && locator && locator->EventManager() == bus_)
        bus_->OnGetJackpot.Remove(this, &JackpotViewer::UpdateJackpot);
    bus_ = nullptr;
}

void JackpotViewer::UpdateJackpot(const std::string& value) {
    engine::ui::Text* label = jackpotValue.Get();
    if (!label) return;
    Provider* locator = Provider::Instance();
    const Helper* helper = locator ? locator->Helper() : nullptr;
    std::string text =
        helper ? helper->ConvertMoney(value, MoneyDisplayMode::MODE_NUMBER, 0) : value;
    text.append(" $");
    label->SetText(std::move(text));
}

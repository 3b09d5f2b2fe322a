#include "table/TakeSeat.h"

#include <algorithm>

#include "core/Helper.h"
#include "core/Provider.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "table/BuyInRules.h"
#include "table/RoomContext.h"
#include "table/RoomGameManager.h"
#include "ui/PopupViewManager.h"

namespace take_seat {
namespace {

void ShowMessage(std::string text) {
    if (PopupViewManager* popups = PopupViewManager::Instance())
        popups->OpenPopup(WindowType::ViewMessage, WindowState::Null, {std::move(text)});
}

std::string Money(const Decimal& amount) {
    Provider* locator = Provider::Instance();
    const Helper* helper = locator ? locator->Helper() : nullptr;
    return helper ? helper->ConvertMoney(amount, 0, false) : amount.ToString();
}

const config::Levels* ConfiguredLevels() {
    const ConfigurationData* config = ConfigurationData::Instance();
    if (!config || !config->pokerConfiguration) return nullptr;
    return config->pokerConfiguration->levels.get();
}

void OpenBuyIn() {
    PopupViewManager* popups = PopupViewManager::Instance();
    if (popups && !popups->ContainPopup(WindowType::SitIn)) popups->OpenPopup(WindowType::SitIn);
}

}  // namespace

void ShowTooLow(const Decimal& need) {
    std::string text = kTooLow;
    text += Money(need);
    ShowMessage(std::move(text));
}

std::optional<Decimal> EntryFee(std::string_view payment) {
    if (payment.empty() || payment.size() > kMaxEntryFeeDigits ||
        !std::all_of(payment.begin(), payment.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return Decimal::TryParse(payment);
}

void TakeSeat() {
    const PlayerHolder* holder = room::Holder();
    const RoomInfo* roomInfo = room::Room();
    if (!holder || !holder->userInfo() || !roomInfo) {
        engine::Log::Warning("[RoomButtonsController][OnPlayNowClick] no player or room: no seat");
        return;
    }
    const UserInfo& user = *holder->userInfo();
    const config::Levels* levels = ConfiguredLevels();
    if (levels && !buy_in::LevelAllows(levels->levels, user.level, roomInfo->smallBet)) {
        ShowMessage(kNoExperience);
        return;
    }
    if (room::IsSitAndGo()) {
        const std::optional<Decimal> fee = EntryFee(roomInfo->payment);
        if (!fee) {
            std::string line = "[RoomButtonsController][OnPlayNowClick] entry fee \"";
            line += roomInfo->payment.substr(0, kMaxEntryFeeDigits + 1);
            line += "\" is no whole number of chips: no seat";
            engine::Log::Warning(line);
            ShowMessage(kNoEntryFee);
            return;
        }
        if (holder->Balance() >= *fee) {
            if (PopupViewManager* popups = PopupViewManager::Instance())
                popups->OpenPopup(WindowType::SitInSitnGo);
        } else {
            ShowTooLow(*fee);
        }
    } else if (holder->Balance() < roomInfo->minBuyIn) {
        ShowTooLow(roomInfo->minBuyIn);
    } else {
        OpenBuyIn();
    }
    if (RoomGameManager* table = room::Table()) table->selectedPlace = -1;
}

}  // namespace take_seat

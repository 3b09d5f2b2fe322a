/*
 * Decides whether the player may ask for a seat in the current room and opens the popup that
 * follows. TakeSeat reads the player, the room and the level table from the TableContext, then
 * runs the checks in order: level limit, then entry fee or minimum buy-in. The first check that
 * fails shows a message. Small helpers fetch the optional services and tolerate their absence, so
 * a missing popup manager means that nothing is shown.
 */
#include "table/TakeSeat.h"

#include <algorithm>

#include "core/Helper.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "table/BuyInRules.h"
#include "table/RoomGameManager.h"
#include "table/TableContext.h"
#include "ui/PopupViewManager.h"

namespace take_seat {
namespace {

void ShowMessage(const TableContext& context, std::string text) {
    if (PopupViewManager* popups = context.Popups())
        popups->OpenPopup(WindowType::ViewMessage, WindowState::Null, {std::move(text)});
}

std::string Money(const TableContext& context, const Decimal& amount) {
    const Helper* helper = context.Formatter();
    return helper ? helper->ConvertMoney(amount, 0, false) : amount.ToString();
}

// Null when the configuration or its poker part is not there; TakeSeat then skips the level check
// instead of refusing.
const config::Levels* ConfiguredLevels(const TableContext& context) {
    const ConfigurationData* config = context.Configuration();
    if (!config || !config->pokerConfiguration) return nullptr;
    return config->pokerConfiguration->levels.get();
}

// A buy-in window that is already open is left alone, so a second tap does not stack another one.
void OpenBuyIn(const TableContext& context) {
    PopupViewManager* popups = context.Popups();
    if (popups && !popups->ContainPopup(WindowType::SitIn)) popups->OpenPopup(WindowType::SitIn);
}

}  // namespace

void ShowTooLow(const TableContext& context, const Decimal& need) {
    std::string text = kTooLow;
    text += Money(context, need);
    ShowMessage(context, std::move(text));
}

// "1500" gives 1500, while "", "-5" and "12.5" give none because of the digit test. Eighteen
// digits stay below the int64 limit of about 9.22e18.
std::optional<Decimal> EntryFee(std::string_view payment) {
    if (payment.empty() || payment.size() > kMaxEntryFeeDigits ||
        !std::all_of(payment.begin(), payment.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return Decimal::TryParse(payment);
}

void TakeSeat(const TableContext& context) {
    const PlayerHolder* holder = context.Holder();
    const RoomInfo* roomInfo = context.Room();
    if (!holder || !holder->userInfo() || !roomInfo) {
        engine::Log::Warning("no player or room: no seat");
        return;
    }
    const UserInfo& user = *holder->userInfo();
    const config::Levels* levels = ConfiguredLevels(context);
    if (levels && !buy_in::LevelAllows(levels->levels, user.level, roomInfo->smallBet)) {
        ShowMessage(context, kNoExperience);
        return;
    }
    if (context.IsSitAndGo()) {
        const std::optional<Decimal> fee = EntryFee(roomInfo->payment);
        if (!fee) {
            std::string line = "entry fee \"";
            // One character more than the limit is logged, so an overlong text can be told from
            // one of full length while the line stays short.
            line += roomInfo->payment.substr(0, kMaxEntryFeeDigits + 1);
            line += "\" is no whole number of chips: no seat";
            engine::Log::Warning(line);
            ShowMessage(context, kNoEntryFee);
            return;
        }
        // Equality is enough: a balance of 500 pays a fee of 500.
        if (holder->Balance() >= *fee) {
            if (PopupViewManager* popups = context.Popups())
                popups->OpenPopup(WindowType::SitInSitnGo);
        } else {
            ShowTooLow(context, *fee);
        }
    } else if (holder->Balance() < roomInfo->minBuyIn) {
        ShowTooLow(context, roomInfo->minBuyIn);
    } else {
        OpenBuyIn(context);
    }
    // Reached after a chips refusal too; the earlier returns leave the chosen place as it was.
    if (RoomGameManager* table = context.Table()) table->selectedPlace = -1;
}

}  // namespace take_seat

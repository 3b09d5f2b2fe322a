/*
 * Keeps the balance, VIP badge and jackpot of the start screen in step with the bus while the
 * panel is enabled. Both VIP updates turn a level into an index into vipIcons for ShowVipIcon. The
 * balance and the jackpot go through the shared formatter, and without one their labels keep the
 * old text.
 */
#include "ui/screens/StartScreenUserData.h"

#include <charconv>

#include "core/EventManager.h"
#include "core/Helper.h"
#include "core/Services.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"

namespace {

void SetText(const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (engine::ui::Text* shown = label.Get()) shown->SetText(std::move(text));
}

}  // namespace

void StartScreenUserData::OnEnable() {
    bus_ = services::Bus();
    if (!bus_) return;
    bus_->OnUpdateBalance.Add(this, &StartScreenUserData::UpdateBalance);
    // UserVipUpdate is overloaded, so the cast picks the two-string form; Remove needs the same
    // cast to name the same handler.
    bus_->OnUserVipUpdate.Add(
        this, static_cast<void (StartScreenUserData::*)(const std::string&, const std::string&)>(
                  &StartScreenUserData::UserVipUpdate));
    bus_->OnGetJackpot.Add(this, &StartScreenUserData::UpdateJackpot);
}

void StartScreenUserData::OnDisable() {
    // The bus goes with the locator; a panel that outlives it has nothing to leave.
    if (!bus_ || services::Bus() != bus_) return;
    bus_->OnUpdateBalance.Remove(this, &StartScreenUserData::UpdateBalance);
    bus_->OnUserVipUpdate.Remove(
        this, static_cast<void (StartScreenUserData::*)(const std::string&, const std::string&)>(
                  &StartScreenUserData::UserVipUpdate));
    bus_->OnGetJackpot.Remove(this, &StartScreenUserData::UpdateJackpot);
    bus_ = nullptr;
}

// An index outside the list hides the badge, and callers pass -1 for that. With three icons, 0 to
// 2 show a sprite and 3 hides it.
void StartScreenUserData::ShowVipIcon(int index) {
    engine::ui::Image* badge = vip.Get();
    if (!badge) return;
    const bool known = index >= 0 && index < static_cast<int>(vipIcons.size());
    badge->gameObject().SetActive(known);
    if (known) badge->sprite = vipIcons[static_cast<std::size_t>(index)];
}

// Level 2 gives index 0 and level 5 index 3; level 1 gives -1, which hides the badge as 0 does.
void StartScreenUserData::UserVipUpdate(int vipStatus) {
    ShowVipIcon(vipStatus == 0 ? -1 : vipStatus - 2);
}

void StartScreenUserData::UserVipUpdate(const std::string& userId, const std::string& vipStatus) {
    const PlayerHolder* player = PlayerHolder::Instance();
    if (!player || !player->info || userId != std::to_string(player->info->id)) return;
    int level = 0;
    const auto [end, error] =
        std::from_chars(vipStatus.data(), vipStatus.data() + vipStatus.size(), level);
    // from_chars stops at the first character that does not fit, so the end is checked too: "3x"
    // parses as 3 but is refused. An empty text is an error.
    if (error != std::errc() || end != vipStatus.data() + vipStatus.size()) {
        engine::Log::Warning("not a VIP level: '" + vipStatus +
                             "'");
        return;
    }
    // Level 2 has no badge here, unlike in the other overload; level 3 gives index 1 in both.
    ShowVipIcon(level <= 2 ? -1 : level - 2);
}

void StartScreenUserData::UpdateBalance(const Decimal& balance) {
    const ::Helper* helper = services::Formatter();
    if (!helper) return;
    // The formatter reads whole chips: a balance with cents shows the short form of its chips.
    SetText(moneyData, "$ " + helper->ConvertMoney(balance.Truncate().ToString(),
                                                   MoneyDisplayMode::MODE_SHORT_CUT, 1));
}

void StartScreenUserData::UpdateJackpot(const std::string& value) {
    const ::Helper* helper = services::Formatter();
    if (!helper) return;
    SetText(jackpotValue, helper->ConvertMoney(value, MoneyDisplayMode::MODE_SHORT, 0));
}

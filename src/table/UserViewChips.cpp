// The seat's stack and its bet: the amounts, their texts, and the bet's chip pile.

#include <algorithm>

#include "core/Helper.h"
#include "core/Provider.h"
#include "engine/log/Log.h"
#include "table/RoomGameManager.h"
#include "table/SeatObjects.h"
#include "table/UserViewController.h"

using table_seat::SetShown;
using table_seat::Shown;

namespace {

// The text of a stack or bet: "0" for zero, else the amount in the table's money format.
std::string AmountText(const Decimal& amount) {
    if (amount.IsZero()) return "0";
    const auto* provider = Provider::Instance();
    const Helper* helper = provider ? provider->Helper() : nullptr;
    if (!helper) return amount.ToString();
    return helper->ConvertMoney(amount.ToString(), MoneyDisplayMode::MODE_FLOAT, 0, "", {});
}

}  // namespace

void UserViewController::UpdateMoney(const Decimal& mn) {
    userStack += mn;
    UpdateViewUserChips();
}

void UserViewController::SetMoney(const Decimal& data) {
    userStack = data;
    UpdateViewUserChips();
}

void UserViewController::UpdateViewUserChips() {
    SetShown(movingText, false);
    if (!money) return;
    if (!Shown(money) && !Shown(afkState)) SetShown(money, true);
    if (userId != 0) {
        money->SetText(AmountText(userStack));
    } else {
        money->SetText("");
        SetShown(money, false);
    }
}

void UserViewController::SetShapeData(const Decimal& data) {
    if (shapeData) {
        shapeData->SetText(AmountText(data));
        if (data > 0 && !Shown(shape)) {
            SetShown(shape, true);
            SetShown(targetChips, true);
        }
    }
    shapeMoney = data;
    landedGrowths_.clear();
}

void UserViewController::DisableUserShape() {
    if (shape) {
        SetShapeData(0);
        if (Shown(shape)) {
            SetShown(shape, false);
            SetShown(targetChips, false);
        }
    }
    shapeMoney = 0;
    landedGrowths_.clear();
}

engine::Task UserViewController::UpdateShape(Decimal data) {
    const int startedFor = userId;
    const std::uint64_t serial = ++growthSerial_;
    co_await engine::WaitSeconds(kBetLandingSeconds);
    if (userId != startedFor || startedFor == 0) co_return;
    ApplyGrowth(serial, data);
}

void UserViewController::ApplyGrowth(std::uint64_t serial, const Decimal& data) {
    std::vector<GrowthLanded> landed = std::move(landedGrowths_);
    SetShapeData(shapeMoney + data);
    // A pile rebuild that is still waiting and was scheduled before this growth leaves it out.
    if (pendingPiles_ > 0) {
        landed.push_back({serial, data});
        landedGrowths_ = std::move(landed);
    }
}

void UserViewController::SetUserChips(const Decimal& moneyAmount, float delay) {
    if (!targetChips) return;
    StartCoroutine(UpdateUserChipsWithDelay(moneyAmount, delay), "UpdateUserChipsWithDelay");
}

void UserViewController::SetUserChips(const Decimal& moneyAmount) {
    if (!targetChips) return;
    RebuildPile(moneyAmount + shapeMoney);
}

engine::Task UserViewController::UpdateUserChipsWithDelay(Decimal moneyAmount, float delay) {
    const int startedFor = userId;
    const std::uint64_t scheduledAfter = growthSerial_;
    ++pendingPiles_;
    co_await engine::WaitSeconds(delay);
    Decimal bet = shapeMoney;
    for (const GrowthLanded& landed : landedGrowths_)
        if (landed.serial > scheduledAfter) bet -= landed.amount;
    if (--pendingPiles_ == 0) landedGrowths_.clear();
    if (userId != startedFor || startedFor == 0 || !targetChips) co_return;
    RebuildPile(moneyAmount + bet);
}

void UserViewController::RebuildPile(const Decimal& amount) {
    SetShown(targetChips, true);
    table_seat::DestroyChildren(*targetChips);
    if (auto* table = RoomGameManager::Instance()) table->VievChips(*targetChips, amount);
}

void UserViewController::DisableUserChips() {
    if (!targetChips) return;
    table_seat::DestroyChildren(*targetChips);
    SetShown(targetChips, false);
}

void UserViewController::SetChips(bool enable) {
    SetShown(chips, enable);
}

// The seat's stack and its bet: the amounts, their texts, and the bet's chip pile.

#include <algorithm>

#include "core/Helper.h"
#include "engine/log/Log.h"
#include "table/RoomGameManager.h"
#include "table/SeatObjects.h"
#include "table/UserViewController.h"

using table_seat::SetShown;
using table_seat::Shown;

// Zero gives a bare "0" without the formatter, and a missing formatter falls back to the plain
// decimal text, so a label gets some text either way.
std::string UserViewController::AmountText(const Decimal& amount) const {
    if (amount.IsZero()) return "0";
    const Helper* helper = context().Formatter();
    if (!helper) return amount.ToString();
    return helper->ConvertMoney(amount.ToString(), MoneyDisplayMode::MODE_FLOAT, 0, "", {});
}

TableState* UserViewController::Model() const {
    return context().State();
}

// Without a state, or without a seat for this user in it, the stack reads as zero.
Decimal UserViewController::GetUserStack() const {
    const TableState* model = Model();
    const SeatState* seat = model ? model->SeatOf(userId) : nullptr;
    return seat ? seat->stack : Decimal();
}

void UserViewController::SetUserStack(const Decimal& stack) {
    FollowPlace();
    if (TableState* model = Model()) model->SetStack(userId, placeId, stack);
}

// A negative amount takes from the stack: 500 with -120 is stored and drawn as 380.
void UserViewController::UpdateMoney(const Decimal& mn) {
    SetUserStack(GetUserStack() + mn);
    UpdateViewUserChips();
}

void UserViewController::SetMoney(const Decimal& data) {
    SetUserStack(data);
    UpdateViewUserChips();
}

void UserViewController::UpdateViewUserChips() {
    FollowPlace();
    SetShown(movingText, false);
    if (!money) return;
    // The sit-out marker takes the place of the stack text, so a hidden text stays hidden while
    // the marker is up.
    if (!Shown(money) && !Shown(afkState)) SetShown(money, true);
    if (userId != 0) {
        money->SetText(AmountText(GetUserStack()));
    } else {
        money->SetText("");
        SetShown(money, false);
    }
}

// Sets the whole bet. The amount is kept even when there is no label, because later growth and
// pile sizes are worked out from it.
void UserViewController::SetShapeData(const Decimal& data) {
    if (shapeData) {
        shapeData->SetText(AmountText(data));
        if (data > 0 && !Shown(shape)) {
            SetShown(shape, true);
            SetShown(targetChips, true);
        }
    }
    shapeMoney = data;
}

void UserViewController::DisableUserShape() {
    if (shape) {
        SetShapeData(0);
        if (Shown(shape)) {
            SetShown(shape, false);
            SetShown(targetChips, false);
        }
    }
    // SetShapeData is skipped when the seat has no bet object, so the amount is cleared here for
    // that case too.
    shapeMoney = 0;
}

// The bet is the one amount both timed steps of a bet go by: a pile rebuild draws the bet it was
// scheduled with, and each growth, when it lands, the bet it makes. Whichever of them resumes
// first, the last to land shows the bet.
engine::Task UserViewController::UpdateShape(Decimal data) {
    const int startedFor = userId;
    co_await engine::WaitSeconds(kBetLandingSeconds);
    // The player may have left or been replaced during the wait; his bet must not be added to the
    // next player's.
    if (userId != startedFor || startedFor == 0) co_return;
    // Adds to the bet as it is now, not as it was before the wait, so two growths that overlap
    // both count.
    SetShapeData(shapeMoney + data);
    if (data > 0 && targetChips) RebuildPile(shapeMoney);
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
    // Taken before the wait: with a bet of 50 and a call of 100 the pile is fixed at 150. Read
    // afterwards, the bet might already have grown to 150 and the pile would come out as 250.
    const Decimal pile = moneyAmount + shapeMoney;
    co_await engine::WaitSeconds(delay);
    if (userId != startedFor || startedFor == 0 || !targetChips) co_return;
    RebuildPile(pile);
}

void UserViewController::RebuildPile(const Decimal& amount) {
    SetShown(targetChips, true);
    // The old chips go first, so a rebuild replaces the pile.
    table_seat::DestroyChildren(*targetChips);
    if (RoomGameManager* table = context().Table()) table->ViewChips(*targetChips, amount);
}

void UserViewController::DisableUserChips() {
    if (!targetChips) return;
    table_seat::DestroyChildren(*targetChips);
    SetShown(targetChips, false);
}

void UserViewController::SetChips(bool enable) {
    SetShown(chips, enable);
}

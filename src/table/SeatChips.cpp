/*
 * Draws a seat's stack and bet: amounts become text through AmountText, and the bet's chips are
 * rebuilt as a pile under targetChips. The stack is read from the table's state when it is drawn,
 * while the bet on show is kept in shapeMoney, which the immediate, the delayed and the growing
 * paths all build on. FollowPlace subscribes to the state at the seat's place, and OnSeatChanged
 * redraws the stack from what is reported there.
 */
#include "table/SeatChips.h"

#include "core/Helper.h"
#include "table/RoomGameManager.h"
#include "table/SeatObjects.h"
#include "table/TableState.h"
#include "table/UserViewController.h"

using table_seat::SetShown;
using table_seat::Shown;

std::string SeatChips::AmountText(const Decimal& amount) const {
    // Zero is answered before the formatter is looked up, so it reads "0" with or without one.
    if (amount.IsZero()) return "0";
    const Helper* helper = seat_.context().Formatter();
    if (!helper) return amount.ToString();
    return helper->ConvertMoney(amount.ToString(), MoneyDisplayMode::MODE_FLOAT, 0, "", {});
}

TableState* SeatChips::Model() const {
    return seat_.context().State();
}

Decimal SeatChips::GetUserStack() const {
    const TableState* model = Model();
    const SeatState* seat = model ? model->SeatOf(seat_.userId) : nullptr;
    return seat ? seat->stack : Decimal();
}

void SeatChips::SetUserStack(const Decimal& stack) {
    FollowPlace();
    if (TableState* model = Model()) model->SetStack(seat_.userId, seat_.placeId, stack);
}

Decimal SeatChips::BetInModel() const {
    const TableState* model = Model();
    const SeatState* seat = model ? model->SeatOf(seat_.userId) : nullptr;
    return seat ? seat->bet : Decimal();
}

void SeatChips::UpdateViewUserChips() {
    FollowPlace();
    seat_.clock.HideCaption();
    if (!money) return;
    // A hidden text comes back unless afkState is on show; the amount is written below either way.
    if (!Shown(money) && !Shown(seat_.afkState)) SetShown(money, true);
    if (seat_.userId != 0) {
        money->SetText(AmountText(GetUserStack()));
    } else {
        money->SetText("");
        SetShown(money, false);
    }
}

void SeatChips::ShowStack(bool shown) {
    SetShown(money, shown);
}

void SeatChips::ClearStack() {
    if (money) money->SetText(" ");
    SetShown(money, false);
}

void SeatChips::SetShapeData(const Decimal& data) {
    if (shapeData) {
        shapeData->SetText(AmountText(data));
        // A positive bet brings up the spot and the pile's parent. Zero leaves them as they are:
        // hiding them is left to DisableUserShape.
        if (data > 0 && !Shown(shape)) {
            SetShown(shape, true);
            SetShown(targetChips, true);
        }
    }
    shapeMoney = data;
}

void SeatChips::DisableUserShape() {
    if (shape) {
        SetShapeData(0);
        if (Shown(shape)) {
            SetShown(shape, false);
            SetShown(targetChips, false);
        }
    }
    // Covers a seat without a bet spot, where the branch above is skipped.
    shapeMoney = 0;
}

// The bet is the one amount both timed steps of a bet go by: a pile rebuild draws the bet it was
// scheduled with, and each growth, when it lands, the bet it makes. Whichever of them resumes
// first, the last to land shows the bet.
engine::Task SeatChips::UpdateShape(Decimal data) {
    const int startedFor = seat_.userId;
    co_await engine::WaitSeconds(kBetLandingSeconds);
    if (seat_.userId != startedFor || startedFor == 0) co_return;
    // shapeMoney is read after the wait, so overlapping growths add up: from 100, growths of 50
    // and 30 land as 150 and then 180.
    SetShapeData(shapeMoney + data);
    if (data > 0 && targetChips) RebuildPile(shapeMoney);
}

void SeatChips::SetUserChips(const Decimal& moneyAmount, float delay) {
    if (!targetChips) return;
    seat_.StartCoroutine(UpdateUserChipsWithDelay(moneyAmount, delay), "UpdateUserChipsWithDelay");
}

void SeatChips::SetUserChips(const Decimal& moneyAmount) {
    if (!targetChips) return;
    RebuildPile(moneyAmount + shapeMoney);
}

engine::Task SeatChips::UpdateUserChipsWithDelay(Decimal moneyAmount, float delay) {
    const int startedFor = seat_.userId;
    // The sum is taken before the wait. With shapeMoney at 100 and 50 to add, the pile is 150;
    // summed after UpdateShape had landed the same 50, it would come to 200.
    const Decimal pile = moneyAmount + shapeMoney;
    co_await engine::WaitSeconds(delay);
    if (seat_.userId != startedFor || startedFor == 0 || !targetChips) co_return;
    RebuildPile(pile);
}

void SeatChips::RebuildPile(const Decimal& amount) {
    SetShown(targetChips, true);
    // The old chips go before ViewChips is given the parent, so the new pile is not among the
    // children destroyed.
    table_seat::DestroyChildren(*targetChips);
    if (RoomGameManager* table = seat_.context().Table()) table->ViewChips(*targetChips, amount);
}

void SeatChips::DisableUserChips() {
    if (!targetChips) return;
    table_seat::DestroyChildren(*targetChips);
    SetShown(targetChips, false);
}

void SeatChips::SetChips(bool enable) {
    SetShown(chips, enable);
}

void SeatChips::FlyToBet(const Decimal& amount) {
    if (auto* table = seat_.context().Table()) table->MoveFromStackToUserShape(seat_, amount);
}

void SeatChips::FollowPlace() {
    if (!seat_.IsShown()) return;
    std::shared_ptr<const TableContext> with = seat_.sharedContext();
    if (followedWith_ == with && followedPlace_ == seat_.placeId) return;
    StopFollowingPlace();
    TableState* model = with->State();
    if (!model) return;
    // The state may hold the callback longer than the seat lives, so it reaches the seat through a
    // handle that it tests first.
    engine::Ref<UserViewController> self(&seat_);
    followId_ = model->FollowSeat(seat_.placeId, [self](const SeatState& seat) {
        if (self) self->stack.OnSeatChanged(seat);
    });
    // Recorded once the follow is made: a call that found no state leaves nothing here, and the
    // next one tries again. Holding the context also keeps it alive for the later Unfollow.
    followedWith_ = std::move(with);
    followedPlace_ = seat_.placeId;
}

void SeatChips::StopFollowingPlace() {
    if (followedWith_)
        if (TableState* model = followedWith_->State()) model->Unfollow(followId_);
    followedWith_.reset();
    followedPlace_ = -1;
}

void SeatChips::OnSeatChanged(const SeatState& seat) {
    if (seat_.userId == 0 || seat.playerId != seat_.userId) return;
    const TableState* model = followedWith_ ? followedWith_->State() : nullptr;
    // A result's stacks are drawn by its payout's landing at the seat.
    if (money && model && model->Winners().empty()) {
        const std::string text = AmountText(seat.stack);
        if (money->text != text) money->SetText(text);
    }
}

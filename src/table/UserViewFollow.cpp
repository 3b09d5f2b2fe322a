// The seat follows the table's state at its place: the stack of its player is drawn from the
// state as it changes, and only this place's changes reach it. The seat's face-up cards.

#include "engine/log/Log.h"
#include "table/RoomGameManager.h"
#include "table/RoomHelper.h"
#include "table/SeatObjects.h"
#include "table/TableState.h"
#include "table/UserViewController.h"

void UserViewController::FollowPlace() {
    if (!shown_) return;
    std::shared_ptr<const TableContext> with = sharedContext();
    if (followedWith_ == with && followedPlace_ == placeId) return;
    StopFollowingPlace();
    TableState* model = with->State();
    if (!model) return;
    engine::Ref<UserViewController> self(this);
    followId_ = model->FollowSeat(placeId, [self](const SeatState& seat) {
        if (self) self->OnSeatChanged(seat);
    });
    followedWith_ = std::move(with);
    followedPlace_ = placeId;
}

void UserViewController::StopFollowingPlace() {
    if (followedWith_)
        if (TableState* model = followedWith_->State()) model->Unfollow(followId_);
    followedWith_.reset();
    followedPlace_ = -1;
}

void UserViewController::OnSeatChanged(const SeatState& seat) {
    if (userId == 0 || seat.playerId != userId) return;
    const TableState* model = followedWith_ ? followedWith_->State() : nullptr;
    // A result's stacks are drawn by its payout's landing at the seat.
    if (money && model && model->Winners().empty()) {
        const std::string text = AmountText(seat.stack);
        if (money->text != text) money->SetText(text);
    }
}

void UserViewController::ShowFaceUpCard(int index, const std::string& card) {
    const std::string kind = table_seat::GameKind(context());
    std::vector<engine::Ref<engine::GameObject>>* faces = nullptr;
    if (kind == "texas") faces = &texasCards;
    if (kind == "omaha") faces = &omahaCards;
    if (!faces) return;
    if (index < 0 || static_cast<std::size_t>(index) >= faces->size()) {
        engine::Log::Error("Wrong index " + std::to_string(index));
        return;
    }
    EnableCards(*faces, true, index);
    RoomGameManager* table = context().Table();
    engine::GameObject* face = table ? table->GetCard(card) : nullptr;
    engine::GameObject* slot = (*faces)[static_cast<std::size_t>(index)].Get();
    if (face && slot) RoomHelper::ChangeCard(slot, face);
}

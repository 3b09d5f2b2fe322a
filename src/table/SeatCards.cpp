/*
 * Shows and hides a seat's card objects and puts faces on them. The Texas and Omaha calls share
 * one routine, and the table's game kind decides which list is used where the caller doesn't name
 * it. A wrong count or index is logged and changes nothing.
 */
#include "table/SeatCards.h"

#include "engine/log/Log.h"
#include "table/RoomGameManager.h"
#include "table/RoomHelper.h"
#include "table/SeatObjects.h"
#include "table/UserViewController.h"

using table_seat::SetShown;

void SeatCards::SetCards(bool enable, int cardCount) {
    if (!enable) {
        for (auto& card : movingCards) SetShown(card, false);
        return;
    }
    // Cards beyond the count aren't hidden: after 4 shown cards, a call with 2 leaves 4 visible,
    // so hide them first to show fewer.
    if (cardCount < 0 || static_cast<std::size_t>(cardCount) > movingCards.size()) {
        engine::Log::Error("Wrong card count");
        return;
    }
    for (int i = 0; i < cardCount; ++i) SetShown(movingCards[static_cast<std::size_t>(i)], true);
}

void SeatCards::EnableCards(std::vector<engine::Ref<engine::GameObject>>& cards, bool enable,
                            int cardIndex) {
    if (cardIndex < 0) {
        for (auto& card : cards) SetShown(card, enable);
        return;
    }
    // The index is known not to be negative here, so the cast can't turn it into a huge value.
    if (static_cast<std::size_t>(cardIndex) >= cards.size()) {
        engine::Log::Error("Wrong index");
        return;
    }
    SetShown(cards[static_cast<std::size_t>(cardIndex)], enable);
}

void SeatCards::EnableTexasCards(bool enable, int cardIndex) {
    EnableCards(texasCards, enable, cardIndex);
}

void SeatCards::EnableOmahaCards(bool enable, int cardIndex) {
    EnableCards(omahaCards, enable, cardIndex);
}

void SeatCards::HideGameKindCards() {
    const std::string kind = table_seat::GameKind(seat_.context());
    if (kind == "texas") EnableTexasCards(false, -1);
    if (kind == "omaha") EnableOmahaCards(false, -1);
}

void SeatCards::ShowFaceUpCard(int index, const std::string& card) {
    const std::string kind = table_seat::GameKind(seat_.context());
    std::vector<engine::Ref<engine::GameObject>>* faces = nullptr;
    if (kind == "texas") faces = &texasCards;
    if (kind == "omaha") faces = &omahaCards;
    // A game kind other than these two has no faces to show, so the call does nothing.
    if (!faces) return;
    if (index < 0 || static_cast<std::size_t>(index) >= faces->size()) {
        engine::Log::Error("Wrong index " + std::to_string(index));
        return;
    }
    // The slot is shown before its face is looked up; if the table has no such card, it appears
    // with the picture it had before.
    EnableCards(*faces, true, index);
    RoomGameManager* table = seat_.context().Table();
    engine::GameObject* face = table ? table->GetCard(card) : nullptr;
    engine::GameObject* slot = (*faces)[static_cast<std::size_t>(index)].Get();
    if (face && slot) RoomHelper::ChangeCard(slot, face);
}

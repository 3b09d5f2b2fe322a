#pragma once

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"

class UserViewController;

// A seat's cards: the face-down cards of a hand, where dealt cards land, and the face-up cards
// of a Texas or an Omaha hand. A part of the seat view, which owns it. Every list is checked
// before it is read.
class SeatCards {
  public:
    explicit SeatCards(UserViewController& seat) : seat_(seat) {}
    SeatCards(const SeatCards&) = delete;
    SeatCards& operator=(const SeatCards&) = delete;

    // Set in the layout --------------------------------------------------------------------
    std::vector<engine::Ref<engine::GameObject>> movingCards;           // the face-down cards
    std::vector<engine::Ref<engine::ui::RectTransform>> cardPositions;  // where dealt cards land
    std::vector<engine::Ref<engine::GameObject>> texasCards;  // face-up cards of a Texas hand
    std::vector<engine::Ref<engine::GameObject>> omahaCards;  // face-up cards of an Omaha hand

    // Shows the first cardCount face-down cards ("Wrong card count" past the list), or hides
    // them all.
    void SetCards(bool enable, int cardCount);
    // cardIndex 0 or more: that one face-up card ("Wrong index" past the list); negative: all.
    void EnableTexasCards(bool enable, int cardIndex);
    void EnableOmahaCards(bool enable, int cardIndex);
    // Hides the face-up cards of the table's game kind.
    void HideGameKindCards();
    // One face-up card at its index of the game kind's faces, with the table's face of `card`.
    void ShowFaceUpCard(int index, const std::string& card);

  private:
    static void EnableCards(std::vector<engine::Ref<engine::GameObject>>& cards, bool enable,
                            int cardIndex);

    UserViewController& seat_;
};

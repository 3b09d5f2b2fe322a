/*
 * Maps a suit and a rank to the field that holds the card's face object. Find parses the card
 * text, then goes through the suit's fields to the rank's field. The lookups return references to
 * the fields themselves, so the non-const ones can also be used to set a face.
 */
#include "table/CardsIdent.h"

namespace {

// A template so that one switch serves both const and non-const suits: auto& takes its constness
// from S.
template <class S>
auto& RankField(S& suit, CardRank rank) {
    switch (rank) {
        case CardRank::TWO:
            return suit.TWO;
        case CardRank::THREE:
            return suit.THREE;
        case CardRank::FOUR:
            return suit.FOUR;
        case CardRank::FIVE:
            return suit.FIVE;
        case CardRank::SIX:
            return suit.SIX;
        case CardRank::SEVEN:
            return suit.SEVEN;
        case CardRank::EIGHT:
            return suit.EIGHT;
        case CardRank::NINE:
            return suit.NINE;
        case CardRank::TEN:
            return suit.TEN;
        case CardRank::JACK:
            return suit.JACK;
        case CardRank::QUEEN:
            return suit.QUEEN;
        case CardRank::KING:
            return suit.KING;
        // ACE leaves the switch for the final return, which also gives a value outside the enum a
        // valid reference.
        case CardRank::ACE:
            break;
    }
    return suit.ACE;
}

// HEARTS is the fallback here, in the same way as ACE above.
template <class C>
auto& SuitField(C& cards, CardSuit suit) {
    switch (suit) {
        case CardSuit::SPADES:
            return cards.spades;
        case CardSuit::CLUBS:
            return cards.clubs;
        case CardSuit::DIAMONDS:
            return cards.diamonds;
        case CardSuit::HEARTS:
            break;
    }
    return cards.heats;
}

}  // namespace

engine::Ref<engine::GameObject>& CardsIdent::Suit::Of(CardRank rank) {
    return RankField(*this, rank);
}

const engine::Ref<engine::GameObject>& CardsIdent::Suit::Of(CardRank rank) const {
    return RankField(*this, rank);
}

CardsIdent::Suit& CardsIdent::Of(CardSuit suit) {
    return SuitField(*this, suit);
}

const CardsIdent::Suit& CardsIdent::Of(CardSuit suit) const {
    return SuitField(*this, suit);
}

engine::GameObject* CardsIdent::Find(std::string_view card) const {
    const std::optional<CardName> name = ParseCardName(card);
    // Text that does not parse stops here, before the name is used to pick a field.
    if (!name) return nullptr;
    return Of(name->suit).Of(name->rank).Get();
}

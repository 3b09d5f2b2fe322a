#pragma once

#include <array>
#include <string_view>

#include "data/records/CardName.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// The table's 52 card faces, by suit and rank; each face object carries the card's picture. The
// table layout sets the objects.
struct CardsIdent {
    // One suit's faces, one field per rank.
    struct Suit {
        engine::Ref<engine::GameObject> TWO, THREE, FOUR, FIVE, SIX, SEVEN, EIGHT, NINE, TEN, JACK,
            QUEEN, KING, ACE;

        engine::Ref<engine::GameObject>& Of(CardRank rank);
        const engine::Ref<engine::GameObject>& Of(CardRank rank) const;
    };
    using SPADES = Suit;
    using CLUBS = Suit;
    using DIAMONDS = Suit;
    using HEARTS = Suit;

    SPADES spades;
    CLUBS clubs;
    DIAMONDS diamonds;
    HEARTS heats;

    Suit& Of(CardSuit suit);
    const Suit& Of(CardSuit suit) const;

    // The face object of a card text ("TEN_HEARTS"); null for a text that names no card or a
    // face the layout did not set.
    engine::GameObject* Find(std::string_view card) const;
};

#pragma once

#include <optional>
#include <string_view>

// Cards travel as text: the rank name, one underscore, the suit name ("ACE_SPADES", "TEN_HEARTS").
enum class CardRank {
    TWO,
    THREE,
    FOUR,
    FIVE,
    SIX,
    SEVEN,
    EIGHT,
    NINE,
    TEN,
    JACK,
    QUEEN,
    KING,
    ACE
};
enum class CardSuit { SPADES, CLUBS, DIAMONDS, HEARTS };

struct CardName {
    CardRank rank;
    CardSuit suit;
};

// Splits the text at its first underscore: the rank is what stands before it, the suit all that
// follows. An empty text, one without an underscore, or a rank or suit outside the lists (upper
// case only) names no card: "ACE_SPADES_X" has the suit "SPADES_X".
std::optional<CardName> ParseCardName(std::string_view text);

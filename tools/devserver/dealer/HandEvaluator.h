#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/dealer/Cards.h"

namespace dealer {

enum class Category : std::uint8_t {
    HighCard,
    OnePair,
    TwoPair,
    ThreeOfAKind,
    Straight,
    Flush,
    FullHouse,
    FourOfAKind,
    StraightFlush,
};
constexpr int kCategories = 9;

// The value of a poker hand: a greater rank is a better hand, equal ranks tie. The category is
// in the top bits; below it, the ranks that decide between hands of one category.
using HandRank = std::uint32_t;

// The best five-card hand within 5 to 7 cards.
HandRank Evaluate(CardMask cards);

Category CategoryOf(HandRank rank);
// "Straight Flush", "Four of a Kind", ... "High Card".
std::string_view CategoryName(Category category);
// "Full House, Kings full of Twos", "Pair of Jacks", "Royal Flush", ...
std::string Describe(HandRank rank);

// A hand as the showdown reports it: its rank and the five cards that make it.
struct BestHand {
    HandRank rank = 0;
    std::vector<Card> five;
};

// Texas Hold'em: the best five of the hole cards and the board together (5 to 7 cards).
BestHand BestOf(const std::vector<Card>& cards);
// Omaha: exactly two of the four hole cards with exactly three of the five board cards.
BestHand BestOmaha(const std::vector<Card>& hole, const std::vector<Card>& board);

}  // namespace dealer

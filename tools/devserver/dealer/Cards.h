#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace dealer {

// Ranks 0 (TWO) to 12 (ACE); suits 0 (SPADES), 1 (CLUBS), 2 (DIAMONDS), 3 (HEARTS).
constexpr int kRanks = 13;
constexpr int kSuits = 4;
constexpr int kDeckSize = kRanks * kSuits;

struct Card {
    std::uint8_t rank = 0;
    std::uint8_t suit = 0;
    friend bool operator==(Card, Card) = default;
};

// A set of cards: bit 16 * suit + rank.
using CardMask = std::uint64_t;

constexpr CardMask Bit(Card card) {
    return CardMask{1} << (16 * card.suit + card.rank);
}
CardMask MaskOf(const std::vector<Card>& cards);

// Card 0 to 51 of the standard order (rank-major: TWO_SPADES, TWO_CLUBS, ... ACE_HEARTS).
constexpr Card CardAt(int index) {
    return Card{static_cast<std::uint8_t>(index / kSuits),
                static_cast<std::uint8_t>(index % kSuits)};
}

// "ACE_SPADES", as the client's records carry cards.
std::string CardText(Card card);
std::vector<std::string> CardTexts(const std::vector<Card>& cards);
// The card a text names; nothing for any other text.
std::optional<Card> ParseCard(std::string_view text);

// The rank's name for hand descriptions: "Two" ... "Ace", and its plural "Twos" ... "Aces".
std::string_view RankName(int rank);
std::string_view RankPlural(int rank);

// A shuffled deck. The same seed always gives the same order (the shuffle does not depend on
// the standard library's distributions). A fixed deck deals the given cards first, in order,
// then the remaining cards of the standard order.
class Deck {
  public:
    explicit Deck(std::uint64_t seed);
    explicit Deck(const std::vector<Card>& firstCards);

    // The next card; the deck never runs out within one hand (at most 9 * 4 + 5 cards).
    Card Draw();
    int Left() const { return static_cast<int>(cards_.size() - next_); }

  private:
    std::vector<Card> cards_;
    std::size_t next_ = 0;
};

}  // namespace dealer

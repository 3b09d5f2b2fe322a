/*
 * Translates cards between numbers, text and bit masks, and builds the decks that hands are dealt
 * from. The text tables are indexed by rank and suit number, so CardText and ParseCard undo each
 * other as long as both read the same tables. Each Deck constructor leaves a complete order in one
 * vector, and Draw walks through it with a cursor instead of removing cards.
 */
#include "tools/devserver/dealer/Cards.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>

namespace dealer {
namespace {

// The position in this table is the rank number: "TEN" stands at index 8, so ParseCard returns
// rank 8 for it. Reordering entries would change what existing texts mean.
constexpr std::array<std::string_view, kRanks> kRankTexts = {
    "TWO",  "THREE", "FOUR", "FIVE",  "SIX",  "SEVEN", "EIGHT",
    "NINE", "TEN",   "JACK", "QUEEN", "KING", "ACE"};
constexpr std::array<std::string_view, kSuits> kSuitTexts = {"SPADES", "CLUBS", "DIAMONDS",
                                                             "HEARTS"};
constexpr std::array<std::string_view, kRanks> kRankNames = {
    "Two",  "Three", "Four", "Five",  "Six",  "Seven", "Eight",
    "Nine", "Ten",   "Jack", "Queen", "King", "Ace"};
constexpr std::array<std::string_view, kRanks> kRankPlurals = {
    "Twos",  "Threes", "Fours", "Fives",  "Sixes", "Sevens", "Eights",
    "Nines", "Tens",   "Jacks", "Queens", "Kings", "Aces"};

std::vector<Card> StandardOrder() {
    std::vector<Card> cards;
    cards.reserve(kDeckSize);
    for (int i = 0; i < kDeckSize; ++i) cards.push_back(CardAt(i));
    return cards;
}

}  // namespace

// A card listed twice sets the same bit twice and counts once, which the fixed deck's check for
// duplicates builds on.
CardMask MaskOf(const std::vector<Card>& cards) {
    CardMask mask = 0;
    for (Card card : cards) mask |= Bit(card);
    return mask;
}

std::string CardText(Card card) {
    std::string text(kRankTexts.at(card.rank));
    text += '_';
    text += kSuitTexts.at(card.suit);
    return text;
}

std::vector<std::string> CardTexts(const std::vector<Card>& cards) {
    std::vector<std::string> texts;
    texts.reserve(cards.size());
    for (Card card : cards) texts.push_back(CardText(card));
    return texts;
}

std::optional<Card> ParseCard(std::string_view text) {
    const auto underscore = text.find('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    // Both halves must match a table entry exactly, including case: "TEN_HEARTS" gives rank 8 and
    // suit 3, while "ten_hearts" gives nothing.
    const auto rank = std::find(kRankTexts.begin(), kRankTexts.end(), text.substr(0, underscore));
    const auto suit = std::find(kSuitTexts.begin(), kSuitTexts.end(), text.substr(underscore + 1));
    if (rank == kRankTexts.end() || suit == kSuitTexts.end()) return std::nullopt;
    return Card{static_cast<std::uint8_t>(rank - kRankTexts.begin()),
                static_cast<std::uint8_t>(suit - kSuitTexts.begin())};
}

std::string_view RankName(int rank) {
    return kRankNames.at(static_cast<std::size_t>(rank));
}

std::string_view RankPlural(int rank) {
    return kRankPlurals.at(static_cast<std::size_t>(rank));
}

Deck::Deck(std::uint64_t seed) : cards_(StandardOrder()) {
    // Fisher-Yates over the 64-bit Mersenne Twister, whose output the standard fixes.
    std::mt19937_64 random(seed);
    // Position i swaps with one of 0 to i, itself included, so the first step takes the output
    // modulo 52. Changing the direction or the modulus would give every seed another order.
    for (std::size_t i = cards_.size() - 1; i > 0; --i)
        std::swap(cards_[i], cards_[random() % (i + 1)]);
}

Deck::Deck(const std::vector<Card>& firstCards) : cards_(firstCards) {
    const CardMask given = MaskOf(firstCards);
    // Three cards with one repeated set two bits, and 2 differs from 3.
    if (std::popcount(given) != static_cast<int>(firstCards.size()))
        throw std::invalid_argument("a fixed deck names a card twice");
    for (Card card : StandardOrder())
        if (!(given & Bit(card))) cards_.push_back(card);
}

Card Deck::Draw() {
    if (next_ >= cards_.size()) throw std::logic_error("the deck is empty");
    return cards_[next_++];
}

}  // namespace dealer

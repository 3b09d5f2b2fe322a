/*
 * Turns a card's text into rank and suit by looking each half up in a name table and casting the
 * index found to the enum.
 */
#include "data/records/CardName.h"

#include <array>
#include <cstddef>

namespace {

// The order must match CardRank, since the index becomes the enum value: "TEN" stands at index 8,
// and CardRank::TEN is 8.
constexpr std::array<std::string_view, 13> kRankNames = {"TWO",   "THREE", "FOUR", "FIVE", "SIX",
                                                         "SEVEN", "EIGHT", "NINE", "TEN",  "JACK",
                                                         "QUEEN", "KING",  "ACE"};
// Bound to the order of CardSuit in the same way.
constexpr std::array<std::string_view, 4> kSuitNames = {"SPADES", "CLUBS", "DIAMONDS", "HEARTS"};

template <std::size_t N>
std::optional<std::size_t> IndexOf(const std::array<std::string_view, N>& names,
                                   std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return i;
    }
    return std::nullopt;
}

}  // namespace

std::optional<CardName> ParseCardName(std::string_view text) {
    const std::size_t underscore = text.find('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    const auto rank = IndexOf(kRankNames, text.substr(0, underscore));
    // With the underscore last, as in "ACE_", the start equals the text's length, which substr
    // allows; the suit is then empty and matches nothing.
    const auto suit = IndexOf(kSuitNames, text.substr(underscore + 1));
    if (!rank || !suit) return std::nullopt;
    // "TEN_HEARTS" splits at index 3 and gives rank 8 and suit 3.
    return CardName{static_cast<CardRank>(*rank), static_cast<CardSuit>(*suit)};
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/GiftsHolder.h"

class Helper;

// What the gift screens show of the gift catalogue and of received gifts, apart from the screens.
namespace gifts {

// The gift shop: gifts to a page, the most catalogue entries and categories taken (the rest of a
// longer list is left out, logged).
inline constexpr std::size_t kShopPerPage = 10;
inline constexpr std::size_t kMaxShopGifts = 1000;
inline constexpr std::size_t kMaxCategories = 32;
// The gifts tab of a profile: received gifts to a page, the most taken.
inline constexpr std::size_t kReceivedPerPage = 8;
inline constexpr std::size_t kMaxReceivedGifts = 1000;
// Names are shortened to these many characters: a sender in the gifts tab, names in the popup
// of a received gift.
inline constexpr int kTabSenderLetters = 12;
inline constexpr int kPopupNameLetters = 10;

// The catalogue's first kMaxShopGifts gifts.
std::vector<GiftsHolder::Gift> TakenGifts(const std::vector<GiftsHolder::Gift>& gifts);

// The categories in order of first appearance, at most kMaxCategories.
std::vector<std::string> Categories(const std::vector<GiftsHolder::Gift>& gifts);

// The gifts of one category, in the catalogue's order.
std::vector<GiftsHolder::Gift> OfCategory(const std::vector<GiftsHolder::Gift>& gifts,
                                          std::string_view category);

// The entries shown on page `page` (from 0) of `total` entries, `perPage` to a page.
struct PageSpan {
    std::size_t first = 0;
    std::size_t count = 0;
    bool operator==(const PageSpan&) const = default;
};
PageSpan PageOf(std::size_t total, std::size_t page, std::size_t perPage);
// Whether a page follows page `page` (from 0).
bool HasPageAfter(std::size_t total, std::size_t page, std::size_t perPage);

// The price of a gift: the dollars when above 0, else the chips formatted, else "FREE".
std::string PriceText(const GiftsHolder::Gift& gift, const Helper& formatter);

// The date of a received gift: "on YYYY-MM-DD" of `seconds` since 1970-01-01 00:00 UTC.
std::string ReceivedDate(std::int64_t seconds);

// A name from the server as a label shows it (Text::SetWrittenText): shortened to `letters`
// characters (Helper::ConvertPlayerName).
std::string ShownName(std::string_view name, int letters);

}  // namespace gifts

/*
 * Stateless helpers that cut gift lists down to what a screen shows and turn prices, dates and
 * names into label text. The shop caps its answer with TakenGifts, takes its tabs from the capped
 * list with Categories, narrows it to one tab with OfCategory and pages the result with PageOf and
 * HasPageAfter. Lists come back as copies, so the caller's catalogue stays as it was.
 */
#include "economy/GiftPages.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "core/Helper.h"
#include "engine/log/Log.h"
#include "engine/ui/RichText.h"

namespace gifts {

std::vector<GiftsHolder::Gift> TakenGifts(const std::vector<GiftsHolder::Gift>& gifts) {
    if (gifts.size() <= kMaxShopGifts) return gifts;
    engine::Log::Warning("the gift catalogue has " + std::to_string(gifts.size()) +
                         " gifts: the first " + std::to_string(kMaxShopGifts) + " are shown");
    return {gifts.begin(), gifts.begin() + kMaxShopGifts};
}

std::vector<std::string> Categories(const std::vector<GiftsHolder::Gift>& gifts) {
    std::vector<std::string> categories;
    for (const GiftsHolder::Gift& gift : gifts) {
        if (std::find(categories.begin(), categories.end(), gift.category) != categories.end())
            continue;
        // Tested only when a new category turns up, so exactly 32 log nothing; the 33rd logs once
        // and ends the scan. Its gifts stay in the list but get no tab.
        if (categories.size() == kMaxCategories) {
            engine::Log::Warning("the gift catalogue has more than " +
                                 std::to_string(kMaxCategories) +
                                 " categories: the later ones are left out");
            break;
        }
        categories.push_back(gift.category);
    }
    return categories;
}

std::vector<GiftsHolder::Gift> OfCategory(const std::vector<GiftsHolder::Gift>& gifts,
                                          std::string_view category) {
    std::vector<GiftsHolder::Gift> shown;
    for (const GiftsHolder::Gift& gift : gifts)
        if (gift.category == category) shown.push_back(gift);
    return shown;
}

PageSpan PageOf(std::size_t total, std::size_t page, std::size_t perPage) {
    const std::size_t first = page * perPage;
    // The bound is tested before the unsigned subtraction, which would wrap beyond the end. With
    // 23 entries at 10 to a page, page 2 gives {20, 3} and page 3 gives {30, 0}.
    if (perPage == 0 || first >= total) return {first, 0};
    return {first, std::min(perPage, total - first)};
}

bool HasPageAfter(std::size_t total, std::size_t page, std::size_t perPage) {
    return perPage * (page + 1) < total;
}

std::string PriceText(const GiftsHolder::Gift& gift, const Helper& formatter) {
    if (gift.price_usd > Decimal(0)) return gift.price_usd.ToString();
    if (gift.price > Decimal(0)) {
        std::string chips = formatter.ConvertMoney(gift.price, 0, false);
        // The short form leaves a blank where a larger amount has its suffix.
        while (!chips.empty() && chips.back() == ' ') chips.pop_back();
        return chips;
    }
    return "FREE";
}

std::string ReceivedDate(std::int64_t seconds) {
    using namespace std::chrono;
    // floor rounds down, so a time before 1970 keeps its own day: -1 gives 1969-12-31, where plain
    // truncation would give 1970-01-01.
    const year_month_day day{floor<days>(sys_seconds{std::chrono::seconds{seconds}})};
    char text[32];
    std::snprintf(text, sizeof text, "on %04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

std::string ShownName(std::string_view name, int letters) {
    return Helper::ConvertPlayerName(name, letters);
}

}  // namespace gifts

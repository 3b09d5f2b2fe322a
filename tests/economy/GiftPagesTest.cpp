// What the gift screens make of the catalogue and of received gifts: the category tabs, the
// pages, the prices, the dates, the names and picture names shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Helper.h"
#include "economy/GiftPages.h"
#include "engine/object/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/RichText.h"
#include "support/LogCapture.h"
#include "ui/GiftPictures.h"
#include "ui/PictureName.h"

namespace {

// Prices come in as text and are parsed to decimals. Both default to "0", so Gift("flowers")
// stands for a gift that costs nothing in either currency.
GiftsHolder::Gift Gift(std::string category, std::string price = "0", std::string usd = "0") {
    GiftsHolder::Gift gift;
    // The id has to be built before the move on the next line, because a moved-from string has no
    // reliable content.
    gift.id = category + "-gift";
    gift.category = std::move(category);
    gift.price = Decimal::Parse(price);
    gift.price_usd = Decimal::Parse(usd);
    return gift;
}

// Only the categories and their order vary. A repeated category makes equal gifts, ids included:
// two "flowers" both get the id "flowers-gift".
std::vector<GiftsHolder::Gift> Gifts(const std::vector<std::string>& categories) {
    std::vector<GiftsHolder::Gift> gifts;
    for (const std::string& category : categories) gifts.push_back(Gift(category));
    return gifts;
}

TEST(GiftPagesTest, CategoriesFollowTheOrderInWhichEachFirstAppears) {
    EXPECT_EQ(gifts::Categories(Gifts({"flowers", "drinks", "flowers", "cars"})),
              (std::vector<std::string>{"flowers", "drinks", "cars"}));
    EXPECT_TRUE(gifts::Categories({}).empty());

    // At the limit every category gets its tab; past it the later ones are left out, logged.
    std::vector<std::string> many;
    // The <= is deliberate: it makes kMaxCategories + 1 distinct names, "c0" onwards. One more
    // than the limit is needed for the cut, and dropping the last name gives exactly the limit.
    for (std::size_t i = 0; i <= gifts::kMaxCategories; ++i) many.push_back("c" + std::to_string(i));
    // One capture spans both calls, so the order matters: the log has to be seen empty after the
    // list at the limit, before the longer list writes its line.
    testsupport::LogCapture log;
    const auto kept = gifts::Categories(Gifts({many.begin(), many.end() - 1}));
    EXPECT_EQ(kept.size(), gifts::kMaxCategories);
    EXPECT_TRUE(log.All().empty());
    const auto cut = gifts::Categories(Gifts(many));
    // Equality with the earlier result shows more than the size would: the extra category is
    // dropped from the end, and the order of the others does not change.
    EXPECT_EQ(cut, kept);
    EXPECT_NE(log.All().find("categories"), std::string::npos);
}

TEST(GiftPagesTest, TheCatalogueIsTakenUpToItsLimit) {
    // Every gift here is a copy of the same flower gift, so the single "cars" gift added at the
    // end below is the only one that can be told apart.
    const std::vector<GiftsHolder::Gift> atLimit(gifts::kMaxShopGifts, Gift("flowers"));
    EXPECT_EQ(gifts::TakenGifts(atLimit).size(), gifts::kMaxShopGifts);
    std::vector<GiftsHolder::Gift> past = atLimit;
    past.push_back(Gift("cars"));
    const auto taken = gifts::TakenGifts(past);
    ASSERT_EQ(taken.size(), gifts::kMaxShopGifts);
    // If gifts were taken from the end of the catalogue instead of its start, the last one here
    // would be "cars".
    EXPECT_EQ(taken.back().category, "flowers");
}

TEST(GiftPagesTest, PagesHoldTheirShareAndTheNextPageExistsOnlyWhileGiftsRemain) {
    // Pages count from zero, and a span is the index of the first gift followed by the number of
    // gifts on the page.
    struct Case {
        std::size_t total, perPage, page;
        gifts::PageSpan span;
        bool after;
    };
    // With 23 gifts at 10 a page, page 2 starts at 2 * 10 = 20 and holds 23 - 20 = 3. Page 3 lies
    // past the end: its start stays 30, not cut back to 23, and its count is 0 instead of wrapping
    // below zero. Exactly 10 gifts fill page 0 and leave no page after it.
    const Case cases[] = {
        {23, 10, 0, {0, 10}, true},   {23, 10, 1, {10, 10}, true}, {23, 10, 2, {20, 3}, false},
        {23, 10, 3, {30, 0}, false},  {4, 10, 0, {0, 4}, false},   {10, 10, 0, {0, 10}, false},
        {0, 10, 0, {0, 0}, false},    {17, 8, 2, {16, 1}, false},  {17, 8, 1, {8, 8}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " gifts, page " + std::to_string(c.page));
        EXPECT_EQ(gifts::PageOf(c.total, c.page, c.perPage), c.span);
        EXPECT_EQ(gifts::HasPageAfter(c.total, c.page, c.perPage), c.after);
    }
}

TEST(GiftPagesTest, APriceIsInDollarsElseInChipsElseFree) {
    Helper formatter;
    // The suffixes go up by thousands: 5000 uses the second key and shows "5K", 1500000 the third
    // and shows "1,5M" with a decimal comma. An amount under a thousand uses none, so 250 shows
    // without a trailing blank.
    formatter.convertDataKeys = {" ", "K", "M", "B"};
    struct Case {
        const char* price;
        const char* usd;
        const char* shown;
    };
    // A dollar price above zero wins even when a chip price is set too: 5000 chips with 0.99 shows
    // "0.99", with no currency sign. Chips count only when the dollars are zero, and "FREE" needs
    // both to be zero.
    const Case cases[] = {
        {"5000", "0.99", "0.99"}, {"5000", "0", "5K"},   {"1500000", "0", "1,5M"},
        {"250", "0", "250"},      {"0", "0", "FREE"},    {"0", "2.50", "2.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.price) + " chips, $" + c.usd);
        EXPECT_EQ(gifts::PriceText(Gift("flowers", c.price, c.usd), formatter), c.shown);
    }
}

TEST(GiftPagesTest, AReceivedGiftsDateIsItsDayInUtcWithFourDigitYears) {
    struct Case {
        std::int64_t seconds;
        const char* shown;
    };
    // The two stamps around the start of 2024 are one second apart yet differ in day, month and
    // year, so a conversion in a local time zone other than UTC would fail one of them. The -1 row
    // needs rounding down: a division that rounds towards zero would put it on 1970-01-01.
    const Case cases[] = {
        {0, "on 1970-01-01"},           // not 2070, as a two-digit year would have it
        {1704067200, "on 2024-01-01"},  // the first second of 2024
        {1704067199, "on 2023-12-31"},  // the last of 2023
        {1798761600, "on 2027-01-01"},
        {2147483647, "on 2038-01-19"},  // the last time stamp a profile carries
        {-1, "on 1969-12-31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(gifts::ReceivedDate(c.seconds), c.shown);
    }
}

TEST(GiftPagesTest, NamesAreShortenedAndTheirMarkupShownAsTyped) {
    engine::World world;
    auto& rich = world.CreateObject("Rich").AddComponent<engine::ui::Text>();
    auto& plain = world.CreateObject("Plain").AddComponent<engine::ui::Text>();
    // Only this label is switched off; the other keeps the default, under which markup is read.
    // Both get the same texts below, so a difference between them comes from this flag.
    plain.richText = false;
    struct Case {
        const char* name;
        int letters;
        const char* cut;
    };
    // A limit of 12 turns "Maximilian Bartholomew" into 11 characters, ending in the space and not
    // in a lone "B". A name with no space is cut at the limit itself, here 10. The markup row has
    // 22 characters under a limit of 40, so it tests the escaping without any cut.
    const Case cases[] = {
        {"Ann", 12, "Ann"},
        {"Maximilian Bartholomew", 12, "Maximilian "},
        {"Bartholomew-Maximilian", 10, "Bartholome"},
        {"<color=red>Eve</color>", 40, "<color=red>Eve</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ShownName shortens and does not escape. Escaping is left to SetWrittenText, which knows
        // whether its label reads markup; doing it here as well would escape the name twice.
        EXPECT_EQ(gifts::ShownName(c.name, c.letters), c.cut);
        // A label that reads markup gets the name escaped; one that does not, as it is.
        rich.SetWrittenText(gifts::ShownName(c.name, c.letters));
        plain.SetWrittenText(gifts::ShownName(c.name, c.letters));
        EXPECT_EQ(rich.text, engine::ui::EscapeRichText(c.cut));
        EXPECT_EQ(plain.text, c.cut);
    }
}

TEST(GiftPagesTest, OnlyAPlainFileNameOfTheGiftFolderMakesAPictureAddress) {
    // The longest name that is still accepted. The same name with one more letter is the refused
    // row beside it.
    const std::string longest(gifts::kMaxPictureName, 'a');
    struct Case {
        std::string pic;
        bool plain;
    };
    // Two dots in a row are refused even without a slash, as in "a..png". A percent sign is
    // refused as it stands, so "%2e%2e.png" fails without being decoded first. A space, a question
    // mark, a slash and an empty name fail too.
    const Case cases[] = {
        {"rose.png", true},   {"big_car-2.png", true}, {longest, true},
        {longest + "a", false}, {"", false},           {"../secret.png", false},
        {"a/b.png", false},   {"a..png", false},       {"http://x/y.png", false},
        {"rose.png?x=1", false}, {"ro se.png", false}, {"%2e%2e.png", false},
    };
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        // The cut keeps the trace short for the names at the length limit. An empty name is fine
        // here, since substr accepts a start equal to the length.
        SCOPED_TRACE(c.pic.substr(0, 40));
        EXPECT_EQ(gifts::IsPictureName(c.pic), c.plain);
        const auto url = gifts::PictureUrl("http://h/gifts/", c.pic);
        EXPECT_EQ(url.has_value(), c.plain);
        if (url) {
            EXPECT_EQ(*url, "http://h/gifts/160x160x3/" + c.pic);
        }
    }
}

TEST(GiftPagesTest, AServersPictureNameMakesAnAddressOnlyWhenItIsAPlainFileName) {
    const std::string longest(gifts::kMaxPictureName, 'a');
    const struct {
        std::string pic;
        bool plain;
    } cases[] = {
        {"badge1.png", true}, {longest, true},  {"../x", false},        {"a?b", false},
        {"a/b", false},       {"", false},      {longest + "a", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pic.substr(0, 40));
        // The capture is made anew for each case because the lines are counted below; a shared one
        // would add up the refusals of earlier cases.
        testsupport::LogCapture log;
        // Unlike PictureUrl, this adds nothing between base and name, so the caller's base has to
        // carry the size folder and the closing slash.
        const auto address = pictures::Address("https://pics/clubs/120x120/", c.pic);
        EXPECT_EQ(address.has_value(), c.plain);
        if (address) {
            EXPECT_EQ(*address, "https://pics/clubs/120x120/" + c.pic);
        }
        // A refusal writes exactly one line and an accepted name writes none.
        EXPECT_EQ(log.lines().size(), c.plain ? 0u : 1u) << log.All();
    }
}

}  // namespace

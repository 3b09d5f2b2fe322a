// The development server's gift book: the catalogue, gifts handed over and answered, and what the
// receiver's profile lists.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tools/devserver/Gifts.h"

namespace {

using devserver::Gifts;

// A gift counts as free when both its prices are zero, so one priced in dollars must not be taken
// for free just because its chip price is zero. The comparisons add to the counters as 0 or 1.
TEST(GiftsTest, TheCatalogueHasItsCategoriesAndPricesOfEachKind) {
    const auto answer = nlohmann::json::parse(Gifts().CatalogueAnswer());
    ASSERT_TRUE(answer["success"].get<bool>());
    std::vector<std::string> categories;
    int flowers = 0, inDollars = 0, free = 0;
    for (const auto& gift : answer["gifts"]) {
        const std::string category = gift["category"];
        // Categories are kept in the order in which they first appear, so the comparison below
        // checks the order of the catalogue's sections as well as their names.
        if (std::find(categories.begin(), categories.end(), category) == categories.end())
            categories.push_back(category);
        flowers += category == "flowers";
        inDollars += gift["price_usd"].get<double>() > 0;
        free += gift["price"].get<double>() == 0 && gift["price_usd"].get<double>() == 0;
    }
    EXPECT_EQ(categories, (std::vector<std::string>{"flowers", "drinks", "cars", "luxury"}));
    EXPECT_EQ(flowers, 12) << "two pages of flowers";
    EXPECT_EQ(inDollars, 1);
    EXPECT_EQ(free, 1);
}

TEST(GiftsTest, AGiftIsListedForItsReceiverUntilHeRefusesItAndIsAnsweredOnce) {
    Gifts gifts;
    EXPECT_FALSE(gifts.Give(5001, "Guest", 900001, "99", 10)) << "not in the catalogue";
    EXPECT_FALSE(gifts.Give(0, "", 900001, "1", 10));
    // The two refused gifts above used up no number, so this first accepted one still gets
    // receivedId 1.
    const auto rose = gifts.Give(5001, "Guest", 900001, "1", 1704067200);
    const auto cocktail = gifts.Give(900002, "Boris", 900001, "2", 20);
    // Stops here if either gift was refused, since the lines below dereference both.
    ASSERT_TRUE(rose && cocktail);
    EXPECT_EQ(rose->receivedId, 1);
    EXPECT_EQ(cocktail->receivedId, 2);
    ASSERT_EQ(gifts.ReceivedBy(900001).size(), 2u);
    EXPECT_TRUE(gifts.ReceivedBy(5001).empty());
    const auto entry = nlohmann::json::parse(gifts.ReceivedBy(900001)[0]);
    EXPECT_EQ(entry["gift_id"], 1);
    EXPECT_EQ(entry["sender"]["name"], "Guest");
    EXPECT_EQ(entry["time"], 1704067200);

    struct Step {
        const char* id;
        int by;
        bool accept;
        bool taken;
    };
    // Only the receiver answers a gift: not its sender, nor any other player.
    const Step steps[] = {{"2", 900002, false, false}, {"2", 5001, false, false},
                          {"2", 900001, false, true},  {"2", 900001, true, false},
                          {"1", 5001, true, false},    {"1", 900001, true, true},
                          {"1", 900001, false, false}, {"3", 900001, true, false},
                          {"x", 900001, true, false},  {"0", 900001, true, false},
                          {"", 900001, true, false}};
    // The steps run in order on the same book. Gift 2 stays open after two strangers try it, is
    // refused by its receiver, and then cannot be accepted any more.
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.id) + " by " + std::to_string(step.by));
        EXPECT_EQ(gifts.Answer(step.id, step.accept, step.by), step.taken);
    }
    ASSERT_EQ(gifts.ReceivedBy(900001).size(), 1u) << "the refused one left the profile";
    // Of the eleven answers tried, the two that were taken are logged, and neither gift refused at
    // the start appears.
    EXPECT_EQ(gifts.Log(), (std::vector<std::string>{"sent 5001 900001 1 1", "sent 900002 900001 2 2",
                                                     "refused 2", "accepted 1"}));
}

}  // namespace

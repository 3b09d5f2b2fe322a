// The wall-post recipe, the brag's kind and the free transfer's refusals.
#include <gtest/gtest.h>

#include "core/config/PokerConfiguration.h"
#include "economy/ChipTransfers.h"
#include "economy/WallPost.h"

namespace {

using economy::MakeWallPost;
using economy::Picture;

config::PokerConfiguration Configuration(std::string feedsPath, std::string chipsPicture) {
    config::PokerConfiguration configuration;
    auto apps = std::make_shared<config::Apps>();
    for (auto [network, link] : {std::pair{"vk", "https://other"},
                                 {"facebook", "https://app"},
                                 {"facebook", "https://second"}}) {
        config::Apps::App app;
        app.network = network;
        app.link = link;
        apps->apps.push_back(app);
    }
    configuration.apps = apps;
    auto urls = std::make_shared<config::Urls>();
    urls->urls.push_back({"i18n", "https://texts/"});
    // The feeds entry is left out just for an empty path with a non-empty picture.
    // Configuration("", "") still adds the entry, with an empty address.
    if (!feedsPath.empty() || chipsPicture.empty()) urls->urls.push_back({"feeds", feedsPath});
    configuration.urls = urls;
    auto feeds = std::make_shared<config::Feeds>();
    // The two kinds share one picture name. "vip" is absent, which makes it the kind missing in
    // the feeds.
    feeds->feeds = {{"chips-send", chipsPicture}, {"brag-equal", chipsPicture}};
    configuration.feeds = feeds;
    return configuration;
}

// Each kind needs a name, a caption and a description. The caption with [user] twice shows that
// each occurrence is replaced; the two ranks are filled from the extra replacements that the
// caller passes.
const std::unordered_map<std::string, std::string> kTexts = {
    {"feed-chips-send-name", "[user] sent chips"},
    {"feed-chips-send-caption", "[user] and [user]"},
    {"feed-chips-send-description", "Free chips"},
    {"feed-brag-equal-name", "Tie"},
    {"feed-brag-equal-caption", "[user] ties"},
    {"feed-brag-equal-description", "[my_rank] = [friend_rank]"},
};

TEST(WallPostTest, ThePostTakesTheFirstFacebookLinkTheTextsAndThePicture) {
    auto post = MakeWallPost("chips-send", "fb-7", kTexts,
                             Configuration("https://pics/", "chips.png"), "Ann");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->to, "fb-7");
    EXPECT_EQ(post->link, "https://app");
    EXPECT_EQ(post->name, "Ann sent chips");
    EXPECT_EQ(post->caption, "Ann and Ann");
    EXPECT_EQ(post->description, "Free chips");
    EXPECT_EQ(post->picture, "https://pics/chips.png");

    auto brag = MakeWallPost("brag-equal", "fb-8", kTexts, Configuration("https://pics/", "b.png"),
                             "Ann", {{"[my_rank]", "3"}, {"[friend_rank]", "3"}});
    ASSERT_TRUE(brag);
    EXPECT_EQ(brag->description, "3 = 3");
}

TEST(WallPostTest, WhatLeavesNoPost) {
    struct Case {
        const char* name;
        std::string kind;
        std::unordered_map<std::string, std::string> texts;
        config::PokerConfiguration configuration;
        Picture picture;
        bool posted;
        std::string pictureUrl;
    };
    // One missing text out of three is enough to leave no post.
    auto missingCaption = kTexts;
    missingCaption.erase("feed-chips-send-caption");
    // The first three cases make the picture optional and give a usable one, so their refusal
    // comes from the texts or the kind. The other three turn on the picture: where it is required,
    // an empty one refuses the post; where it is optional, the post goes out with an empty
    // picture.
    const Case cases[] = {
        {"no feed texts",
         "chips-send",
         {},
         Configuration("https://p/", "c.png"),
         Picture::Optional,
         false,
         ""},
        {"a missing text", "chips-send", missingCaption, Configuration("https://p/", "c.png"),
         Picture::Optional, false, ""},
        {"a kind missing in the feeds", "vip", kTexts, Configuration("https://p/", "c.png"),
         Picture::Optional, false, ""},
        {"no feeds address, picture required", "chips-send", kTexts, Configuration("", ""),
         Picture::Required, false, ""},
        {"no feeds address, picture optional", "brag-equal", kTexts, Configuration("", ""),
         Picture::Optional, true, ""},
        {"an empty picture entry, required", "chips-send", kTexts, Configuration("https://p/", ""),
         Picture::Required, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto post = MakeWallPost(c.kind, "t", c.texts, c.configuration, "Ann", {}, c.picture);
        ASSERT_EQ(post.has_value(), c.posted);
        if (post) {
            EXPECT_EQ(post->picture, c.pictureUrl);
        }
    }
}

TEST(WallPostTest, BragKindsAndFreeTransferRefusals) {
    // A greater first number gives "brag-lower", the reverse of comparing the two as plain
    // numbers: 5 against 3 is lower, and 3 against 5 is higher.
    EXPECT_EQ(economy::BragKind(3, 3), "brag-equal");
    EXPECT_EQ(economy::BragKind(5, 3), "brag-lower");
    EXPECT_EQ(economy::BragKind(3, 5), "brag-higher");
    // The server's cause picks the text for the player: "Not enough money" speaks of chips,
    // "limit" of the daily limit.
    EXPECT_EQ(economy::FreeTransferRefusal(R"({"success":false,"cause":"Not enough money"})"),
              "You don't have enough chips!");
    EXPECT_EQ(economy::FreeTransferRefusal(R"({"success":false,"cause":"limit"})"),
              "Daily Limit Reached!");
}

TEST(FreeTransferOfferTest, TheAllowanceDecidesThePopupOrTheRefusal) {
    struct Case {
        const char* name;
        std::string answer;
        const char* balance;
        // Separates an answer that could not be used, which gives no offer at all, from an offer
        // that holds either a refusal or the popup's values.
        bool read;
        std::optional<std::string> refusal;
        std::vector<std::string> popup;
    };
    // An amount of 0 is refused as the daily limit, although 0 fits any balance. 5000 against 4999
    // is refused for chips, while 5000 against 5000 passes, so the comparison allows equality. The
    // popup then gets the receiver's id and name, the amount, the limit and what is left of it: 5
    // - 2 = 3.
    const Case cases[] = {
        {"nothing left today, even with chips",
         R"({"success":true,"amount":0,"limit":"5","send":"5"})",
         "100000",
         true,
         "Daily Limit Reached!",
         {}},
        {"more than the balance",
         R"({"success":true,"amount":5000,"limit":"5","send":"2"})",
         "4999",
         true,
         "You don't have enough chips!",
         {}},
        {"the whole balance may go",
         R"({"success":true,"amount":5000,"limit":"5","send":"2"})",
         "5000",
         true,
         std::nullopt,
         {"1002", "Bob Lee", "5000", "5", "3"}},
        {"a refusal opens nothing",
         R"({"success":false,"amount":5000})",
         "9000",
         false,
         std::nullopt,
         {}},
        {"no JSON opens nothing", "<html>", "9000", false, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto offer =
            economy::ReadFreeTransferOffer(c.answer, "1002", "Bob Lee", Decimal::Parse(c.balance));
        // Must come before the offer is read; the cases that expect none leave the loop at the
        // next line.
        ASSERT_EQ(offer.has_value(), c.read);
        if (!offer) continue;
        EXPECT_EQ(offer->refusal, c.refusal);
        EXPECT_EQ(offer->popup, c.popup);
    }
}

}  // namespace

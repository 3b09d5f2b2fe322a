// The share control's post of each kind: the wall-post recipe's texts, then the kind's own
// placeholders and picture; the club picture's address.
#include <gtest/gtest.h>

#include "core/config/PokerConfiguration.h"
#include "economy/ShareButton.h"

namespace {

config::PokerConfiguration Configuration(bool withClubs) {
    config::PokerConfiguration configuration;
    auto apps = std::make_shared<config::Apps>();
    config::Apps::App app;
    app.network = "facebook";
    app.link = "https://app";
    apps->apps.push_back(app);
    configuration.apps = apps;
    auto urls = std::make_shared<config::Urls>();
    urls->urls.push_back({"feeds", "https://pics/"});
    if (withClubs) {
        urls->urls.push_back({"clubs", "https://old-clubs/"});
        urls->urls.push_back({"clubs", "https://clubs/"});
    }
    configuration.urls = urls;
    auto feeds = std::make_shared<config::Feeds>();
    for (const char* kind : {"achievement", "club-join", "new-level", "jackpot", "sitngo",
                             "timebonus", "dailybonus", "luck"})
        feeds->feeds[kind] = std::string(kind) + ".png";
    // Present but empty, unlike "vip", which is left out altogether. The first still gives a post,
    // with an empty picture; the second gives no post.
    feeds->feeds["welcome"] = "";
    configuration.feeds = feeds;
    return configuration;
}

// Every text carries more placeholders than one kind fills. What a kind does not fill stays in
// brackets in the result, so the table below shows both what was replaced and what was left alone.
std::unordered_map<std::string, std::string> Texts() {
    std::unordered_map<std::string, std::string> texts;
    // "vip" has its three texts here but no feeds entry, so the refusal at the end of the first
    // test comes from the feeds and not from a missing text.
    for (const char* kind : {"achievement", "club-join", "new-level", "jackpot", "sitngo",
                             "timebonus", "dailybonus", "luck", "welcome", "vip"}) {
        const std::string prefix = std::string("feed-") + kind + "-";
        texts[prefix + "name"] = "[user] [level] [name]";
        texts[prefix + "caption"] = "[name] at [level]";
        texts[prefix + "description"] = "[description] [winner] [level]";
    }
    return texts;
}

TEST(SharePostTest, EachKindFillsItsOwnPlaceholdersAndTakesItsPicture) {
    ShareData data;
    data.userName = "Ann";
    data.level = 12;
    data.winner = "Bob";
    data.stringData = "Royal";
    data.description = "a flush";
    data.postImgUrl = "https://ach/200x200/royal.png";
    // The copy has to be taken before data.club is set on the next line; after it, the clubless
    // row would carry the club too.
    ShareData clubless = data;
    data.club = Club{.id = "7", .user_id = "", .name = "Sharks", .users = "", .is_abstract = "",
                     .create_time = "", .pic = "sharks.png"};
    // The data is held by pointer so that two rows of the same kind can differ in nothing but the
    // club.
    struct Case {
        FbPost kind;
        const ShareData* data;
        std::string name, caption, description, picture;
    };
    // [user] becomes "Ann" in each row, and the rest depends on the kind. For new_level, "[name]
    // at [level]" becomes "[name] at 12", while the [level] in its name and description stays. For
    // club_join the caption's [name] is the club's name, "Sharks", and without a club it stays
    // unfilled and the picture is empty.
    const Case cases[] = {
        {FbPost::achievement, &data, "Ann [level] [name]", "Royal at [level]",
         "a flush [winner] [level]", "https://ach/200x200/royal.png"},
        {FbPost::club_join, &data, "Ann [level] [name]", "Sharks at [level]",
         "[description] [winner] [level]", "https://clubs/256x256/sharks.png"},
        {FbPost::club_join, &clubless, "Ann [level] [name]", "[name] at [level]",
         "[description] [winner] [level]", ""},
        {FbPost::new_level, &data, "Ann [level] [name]", "[name] at 12",
         "[description] [winner] [level]", "https://pics/new-level.png"},
        {FbPost::jackpot, &data, "Ann [level] [name]", "[name] at [level]",
         "[description] Bob [level]", "https://pics/jackpot.png"},
        {FbPost::sitngo, &data, "Ann [level] [name]", "[name] at [level]",
         "[description] Bob [level]", "https://pics/sitngo.png"},
        {FbPost::timebonus, &data, "Ann [level] [name]", "[name] at [level]",
         "[description] [winner] [level]", "https://pics/timebonus.png"},
        {FbPost::dailybonus, &data, "Ann [level] [name]", "[name] at [level]",
         "[description] [winner] [level]", "https://pics/dailybonus.png"},
        // An empty feeds entry: shared without a picture.
        {FbPost::welcome, &data, "Ann [level] [name]", "[name] at [level]",
         "[description] [winner] [level]", ""},
        // A kind without work of its own takes no picture.
        {FbPost::luck, &data, "Ann [level] [name]", "[name] at [level]",
         "[description] [winner] [level]", ""},
    };
    const auto texts = Texts();
    const auto configuration = Configuration(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(FbPostName(c.kind)) + (c.data->club ? " with a club" : ""));
        auto post = MakeSharePost(c.kind, "fb-1", texts, configuration, *c.data);
        // Stops the test before an empty post is dereferenced below; the cases after a failing one
        // then do not run.
        ASSERT_TRUE(post);
        EXPECT_EQ(post->to, "fb-1");
        EXPECT_EQ(post->link, "https://app");
        EXPECT_EQ(post->name, c.name);
        EXPECT_EQ(post->caption, c.caption);
        EXPECT_EQ(post->description, c.description);
        EXPECT_EQ(post->picture, c.picture);
    }
    // A kind missing in the feeds is not shared, whatever texts there are.
    EXPECT_FALSE(MakeSharePost(FbPost::vip, "fb-1", texts, configuration, data));
}

// The key turns the underscore of the kind's name into a hyphen, as slots_freespins gives
// "slots-freespins". That is the form that the feeds and the text names use, for example
// "club-join".
TEST(SharePostTest, KeysAndClubPictures) {
    EXPECT_EQ(FbPostKey(FbPost::slots_freespins), "slots-freespins");
    EXPECT_EQ(FbPostKey(FbPost::capture_screen), "capture-screen");
    EXPECT_EQ(FbPostName(FbPost::brag), "brag");
    // The size folder changes along with the address: no clubs entry gives the bare path under
    // 120x120, and an entry gives its address followed by 256x256.
    EXPECT_EQ(GetClubPath(Configuration(false), "c.png"), "120x120/c.png");
    EXPECT_EQ(GetClubPath(Configuration(true), "c.png"), "https://clubs/256x256/c.png");
}

}  // namespace

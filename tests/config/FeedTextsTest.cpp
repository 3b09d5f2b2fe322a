#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "core/config/FeedTexts.h"

namespace {

constexpr const char* kFeedUrl = "https://cdn.test/lang/en.xml";

constexpr const char* kFeedDocument = R"(<?xml version="1.0" encoding="utf-8"?>
<texts>
  <text key="feed-welcome-name">Welcome, [user]!</text>
  <text a="feed-welcome-caption" b="feed-welcome-description">Shared <b>bold</b> text<![CDATA[ & more]]></text>
  <word key="number-1">one</word>
  <word key="big-numbers">many</word>
</texts>)";

// The configuration load with the social posts' step wired to the core reader.
class FeedTextsTest : public ConfigFixture {
  protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        configuration->initFeedDataList = [this](const std::string& feed) {
            texts = config::LoadFeedTexts(feed);
            ++feedLoads;
        };
        ServeConfig(ConfigDocument(""));
    }
    config::FeedTexts texts;
    int feedLoads = 0;
};

TEST_F(FeedTextsTest, EveryAttributeValueIsAKeyForTheElementsWholeText) {
    Serve(kFeedUrl, kFeedDocument);
    ASSERT_EQ(Load(), RequestStatus::Done);
    ASSERT_EQ(feedLoads, 1);
    EXPECT_EQ(texts.feedDataList.size(), 3u);
    EXPECT_EQ(texts.feedDataList.at("feed-welcome-name"), "Welcome, [user]!");
    EXPECT_EQ(texts.feedDataList.at("feed-welcome-caption"), "Shared bold text & more");
    EXPECT_EQ(texts.feedDataList.at("feed-welcome-description"), "Shared bold text & more");
    // Keys containing "number" go to the number words, wherever "number" stands.
    EXPECT_EQ(texts.convertDataList.size(), 2u);
    EXPECT_EQ(texts.convertDataList.at("number-1"), "one");
    EXPECT_EQ(texts.convertDataList.at("big-numbers"), "many");
}

// A feed-text file that cannot be fetched or taken: a log line, both tables empty, no popup, and
// the configuration load still succeeds.
TEST_F(FeedTextsTest, AFailedFeedFileLeavesBothTablesEmpty) {
    struct Case {
        const char* name;
        std::string body;
        long status;
        const char* logged;
    };
    // The case without an answer comes first: every later case sets the feed file's answer.
    const Case cases[] = {
        {"no answer", "", 0, "Exeption load xml document PokerFeed: "},
        {"not found", "", 404, "Exeption load xml document PokerFeed: HTTP 404"},
        {"not XML", "feed-welcome-name=Hi", 200,
         "Exeption load xml document PokerFeed: not a well-formed"},
        {"repeated key", R"(<t><a k="feed-x-name">1</a><b k="feed-x-name">2</b></t>)", 200,
         "repeated feed-text key \"feed-x-name\""},
        {"repeated number key", R"(<t><a k="number-1" j="number-1">one</a></t>)", 200,
         "repeated feed-text key \"number-1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        texts.feedDataList = {{"stale", "text"}};
        texts.convertDataList = {{"number-stale", "text"}};
        ServeConfig(ConfigDocument(""));
        if (c.status != 0) Serve(kFeedUrl, c.body, c.status);
        steps.clear();

        EXPECT_EQ(Load(), RequestStatus::Done);
        EXPECT_TRUE(texts.feedDataList.empty());
        EXPECT_TRUE(texts.convertDataList.empty());
        EXPECT_THAT(steps, ::testing::ElementsAre("postfixes"));  // no ConnectionError popup
        EXPECT_TRUE(log.Contains(c.logged)) << "expected a line with: " << c.logged;
    }
}

}  // namespace

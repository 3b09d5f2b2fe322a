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

// An entry that cannot be taken is left out with a log line; the rest of the file is read and
// the configuration load goes on.
TEST_F(FeedTextsTest, AnEntryThatCannotBeTakenLeavesTheRest) {
    const std::string longKey = "feed-" + std::string(config::kMaxFeedKeyBytes, 'k');
    const std::string longText(config::kMaxFeedTextBytes + 1, 't');
    const std::string fullText(config::kMaxFeedTextBytes, 't');
    struct Case {
        const char* name;
        std::string entries;
        std::unordered_map<std::string, std::string> expected;
        const char* logged;
    };
    const Case cases[] = {
        {"a key twice keeps the first",
         R"(<a k="feed-x-name">1</a><b k="feed-x-name">2</b>)",
         {{"feed-x-name", "1"}},
         "repeated feed-text key \"feed-x-name\": its first text is kept"},
        {"a number key twice",
         R"(<a k="number-1" j="number-1">one</a>)",
         {{"number-1", "one"}},
         "repeated feed-text key \"number-1\""},
        {"an unknown placeholder",
         R"(<a k="feed-x-name">[user] has [chips]</a><a k="feed-x-caption">[user] [my_rank]</a>)",
         {{"feed-x-caption", "[user] [my_rank]"}},
         "feed text \"feed-x-name\" left out: the unknown placeholder [chips]"},
        {"brackets that are no placeholder stay",
         R"(<a k="feed-x-name">[VIP] [] [a b] [</a>)",
         {{"feed-x-name", "[VIP] [] [a b] ["}},
         ""},
        {"a text at the limit and one past it",
         "<a k=\"feed-x-name\">" + fullText + "</a><a k=\"feed-y-name\">" + longText + "</a>",
         {{"feed-x-name", fullText}},
         "feed text \"feed-y-name\" left out: a text longer than 2048 bytes"},
        {"an empty and an over-long key",
         "<a k=\"\">x</a><a k=\"" + longKey + "\">x</a><a k=\"feed-x-name\">x</a>",
         {{"feed-x-name", "x"}},
         "left out: a key longer than 128 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServeConfig(ConfigDocument(""));
        Serve(kFeedUrl, "<t>" + c.entries + "</t>");
        steps.clear();

        ASSERT_EQ(Load(), RequestStatus::Done);
        auto all = texts.feedDataList;
        all.insert(texts.convertDataList.begin(), texts.convertDataList.end());
        EXPECT_EQ(all, c.expected);
        EXPECT_THAT(steps, ::testing::ElementsAre("postfixes"));
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << "expected a line with: " << c.logged;
        }
    }
}

// A document of the size the loader takes may nest its elements half a million deep: an entry's
// text is gathered from its descendants without a call per level, so such an entry is read like
// any other, and one whose gathered text passes the limit is left out.
TEST(FeedTextsLimitTest, DeeplyNestedTextIsGatheredWithoutExhaustingTheStack) {
    constexpr std::size_t kLevels = 500'000;  // 3.5 MB of tags
    struct Case {
        const char* name;
        std::string inner;
        bool taken;
    };
    const Case cases[] = {
        {"a short text", "x", true},
        {"a text at the limit", std::string(config::kMaxFeedTextBytes - 1, 't'), true},
        {"a text past the limit", std::string(config::kMaxFeedTextBytes, 't'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string document = "<t><a k=\"feed-deep-name\">";
        document.reserve(document.size() + kLevels * 7 + c.inner.size() + 32);
        for (std::size_t i = 0; i < kLevels; ++i) document += "<b>";
        document += c.inner;
        for (std::size_t i = 0; i < kLevels; ++i) document += "</b>";
        // One more letter after the nested elements, so the text is gathered from both ends.
        document += "y</a><a k=\"feed-flat-name\">z</a></t>";
        pugi::xml_document xml;
        ASSERT_TRUE(xml.load_buffer(document.data(), document.size()));

        const config::FeedTexts texts = config::ParseFeedTexts(xml);
        EXPECT_EQ(texts.feedDataList.count("feed-flat-name"), 1u);
        if (!c.taken) {
            EXPECT_EQ(texts.feedDataList.count("feed-deep-name"), 0u);
        } else {
            ASSERT_EQ(texts.feedDataList.count("feed-deep-name"), 1u);
            EXPECT_EQ(texts.feedDataList.at("feed-deep-name"), c.inner + "y");
        }
    }
}

TEST(FeedTextsLimitTest, EntriesPastTheLimitAreLeftOut) {
    std::string document = "<t>";
    for (std::size_t i = 0; i <= config::kMaxFeedEntries; ++i)
        document += "<a k=\"feed-" + std::to_string(i) + "\">x</a>";
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string((document + "</t>").c_str()));
    const config::FeedTexts texts = config::ParseFeedTexts(xml);
    EXPECT_EQ(texts.feedDataList.size(), config::kMaxFeedEntries);
    EXPECT_FALSE(texts.feedDataList.count("feed-" + std::to_string(config::kMaxFeedEntries)));
}

}  // namespace

/*
 * Loads configuration documents through ConfigurationData with a fake HTTP client and checks all
 * that a load changes. A good document replaces pokerConfiguration, sets the account and feed
 * addresses, and then runs the feed text and postfix steps that the fixture records. A bad one
 * must leave configuration and addresses alone and open the connection error popup. The fixture's
 * Load also asserts that the status is reported exactly once, and since steps and log build up
 * over several loads, tests clear the steps where they need a fresh list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "core/config/ConfigurationParser.h"

namespace {

using ::testing::ElementsAre;

// Every group, with the kinds of value each field takes.
constexpr const char* kFullGroups = R"(
  <apps>
    <app network="facebook" id="1234" link="https://apps.test/poker" scope="email" page_id="77"
         page_url="https://pages.test/poker" invite="Join me" unknown="ignored"/>
    <facebook network="other" link="https://other.test"/>
  </apps>
  <servers>
    <server id="3" name="Main" secure="1" active="1" host="game1.test" ports="80,443" sports="8443,9443" special="2"/>
  </servers>
  <money postfixes="/K/M/B" zeros="3" digits="2"/>
  <speeds><speed name="Fast" value="10"/><speed name="Slow" value=" 30 "/></speeds>
  <bets buyInMin="1,000.50" buyInMax="250000" __text="Bets">
    <bet value="0.5"/><bet value="10"/><bet value="12.50"/>
  </bets>
  <levels>
    <level id="1" xp="0" maxBet="100" name="Rookie"/>
    <level id="2" xp="-5" maxBet="0" name="Regular"/>
  </levels>
  <gifts><gift id="7" name="Rose" pic="rose.png" category="flowers"/></gifts>
  <feeds><feed kind="welcome" pic="welcome.png"/></feeds>
  <xp><award code="win" xp="10" vip_xp="20" description="A hand won"/><award code="fold"/></xp>
  <vips><vip id="vip.gold" name="gold" pic="gold.png" bonus="1.5" bonus_extra="200" chips_extra="0.25"/></vips>
  <promos>
    <promo id="p1" text="t" link="https://promo.test/action" pic="p1.png" type="tandrel-mobile-promo" width="300" height="200"/>
  </promos>)";

TEST_F(ConfigFixture, MinimalFileLoadsDerivesTheAddressesAndRunsTheOutsideSteps) {
    addresses.config = "ftp://files.test/files/configs/poker.xml";
    ServeConfig(ConfigDocument(R"(<money postfixes="/K/M/B"/>)"));
    configuration->initFeedDataList = [this](const std::string&) {
        // The new configuration is in place before the feed texts are read.
        ASSERT_TRUE(configuration->pokerConfiguration);
        // Records the address stored in addresses and not the argument, proving that it was
        // already updated when the step ran.
        steps.push_back("feed texts " + addresses.feed);
    };

    EXPECT_EQ(Load(), RequestStatus::Done);
    EXPECT_THAT(steps, ElementsAre("feed texts https://cdn.test/lang/en.xml", "postfixes"));
    EXPECT_EQ(addresses.configuredAccount, "https://files.test");
    // The path of the i18n entry with en.xml appended.
    EXPECT_EQ(addresses.feed, "https://cdn.test/lang/en.xml");
    EXPECT_TRUE(log.Contains("CASINO_PATH: https://files.test"));

    const auto& c = Loaded();
    ASSERT_TRUE(c.money);
    EXPECT_EQ(c.money->postfixes, "/K/M/B");
    ASSERT_TRUE(c.urls);
    ASSERT_EQ(c.urls->urls.size(), 1u);
    // A group missing from the document stays null, so code reading the configuration has to test
    // a group before using it.
    EXPECT_FALSE(c.apps || c.servers || c.speeds || c.bets || c.levels || c.gifts || c.feeds ||
                 c.xp || c.vip || c.promos);
}

TEST_F(ConfigFixture, AnAccountServerSetStaysAndWithoutAddressesNothingLoads) {
    // An account address that is already set wins, so none is derived from the configuration's
    // host and the CASINO_PATH line is not logged.
    addresses.account = "http://127.0.0.1:9000";
    ServeConfig(ConfigDocument(""));
    EXPECT_EQ(Load(), RequestStatus::Done);
    EXPECT_EQ(addresses.Account(), "http://127.0.0.1:9000");
    EXPECT_FALSE(log.Contains("CASINO_PATH"));

    // Without addresses the load ends early: it reports Error, but no step runs, not even the
    // popup that other failures open.
    configuration->addresses = nullptr;
    steps.clear();
    EXPECT_EQ(Load(), RequestStatus::Error);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(log.Contains("no server addresses: the configuration is not loaded"));
}

TEST_F(ConfigFixture, EveryGroupReadsItsFields) {
    ServeConfig(ConfigDocument(kFullGroups));
    ASSERT_EQ(Load(), RequestStatus::Done);
    const auto& c = Loaded();

    ASSERT_EQ(c.apps->apps.size(), 2u);  // entries count whatever their element names
    EXPECT_EQ(c.apps->apps[0].network, "facebook");
    EXPECT_EQ(c.apps->apps[0].page_url, "https://pages.test/poker");
    EXPECT_EQ(c.apps->apps[0].invite, "Join me");
    EXPECT_EQ(c.apps->apps[1].network, "other");
    // The second entry has no id attribute, and for apps that reads as an empty string.
    EXPECT_EQ(c.apps->apps[1].id, "");

    // Using at makes an empty list fail the test with an exception, where an index would read past
    // the end.
    const auto& server = c.servers->servers.at(0);
    EXPECT_EQ(server.id, 3);
    EXPECT_EQ(server.name, "Main");
    EXPECT_EQ(server.active, 1);
    EXPECT_EQ(server.host, "game1.test");
    EXPECT_EQ(server.ports, "80,443");
    EXPECT_EQ(server.sports, "8443,9443");
    EXPECT_EQ(server.special, 2);

    EXPECT_EQ(c.money->zeros, 3);
    EXPECT_EQ(c.money->digits, 2);
    ASSERT_EQ(c.speeds->speeds.size(), 2u);
    // Written with blanks around it in the document.
    EXPECT_EQ(c.speeds->speeds[1].value, 30);

    // The thousands separator is dropped and the written scale kept, so 1,000.50 reads as 1000.50.
    EXPECT_EQ(c.bets->buyInMin.ToString(), "1000.50");
    EXPECT_EQ(c.bets->buyInMax.ToString(), "250000");
    EXPECT_EQ(c.bets->text, "Bets");
    ASSERT_EQ(c.bets->bets.size(), 3u);
    EXPECT_EQ(c.bets->bets[0].value.ToString(), "0.5");
    EXPECT_EQ(c.bets->bets[2].value.ToString(), "12.50");

    ASSERT_EQ(c.levels->levels.size(), 2u);
    EXPECT_EQ(c.levels->levels[0].maxBet, 100);
    EXPECT_EQ(c.levels->levels[1].xp, -5);
    EXPECT_EQ(c.levels->levels[1].name, "Regular");

    EXPECT_EQ(c.gifts->gifts.at(0).pic, "rose.png");
    EXPECT_EQ(c.gifts->gifts.at(0).category, "flowers");
    // Feeds form a table, with the first attribute's value as key and the second's as picture.
    EXPECT_EQ(c.feeds->feeds.at("welcome"), "welcome.png");

    ASSERT_EQ(c.xp->dataList.size(), 2u);
    EXPECT_EQ(c.xp->dataList[0].vipXp, "20");
    EXPECT_EQ(c.xp->dataList[1].xp, std::nullopt);  // absent text fields of XP are none, not ""

    const auto& vip = c.vip->dataList.at(0);
    EXPECT_EQ(vip.name, "gold");
    EXPECT_EQ(vip.description, std::nullopt);
    EXPECT_EQ(vip.bonus.ToString(), "1.5");
    EXPECT_EQ(vip.chips_extra.ToString(), "0.25");

    const auto& promo = c.promos->promos.at(0);
    EXPECT_EQ(promo.type, "tandrel-mobile-promo");
    EXPECT_EQ(promo.link, "https://promo.test/action");
    EXPECT_EQ(promo.height, "200");
}

// Servers and Urls with a capital are ignored. Of the two servers groups the later one wins whole:
// the result is the single id 4, not 2, 3 and 4 merged.
TEST_F(ConfigFixture, GroupNamesMatchExactlyAndALaterGroupReplacesAnEarlierOne) {
    ServeConfig(ConfigDocument(R"(
        <Servers><server id="1"/></Servers>
        <Urls><url type="feeds" path="https://wrong.test/"/></Urls>
        <servers><server id="2"/><server id="3"/></servers>
        <servers><server id="4"/></servers>)"));
    ASSERT_EQ(Load(), RequestStatus::Done);
    const auto& c = Loaded();
    ASSERT_EQ(c.servers->servers.size(), 1u);
    EXPECT_EQ(c.servers->servers[0].id, 4);
    ASSERT_EQ(c.urls->urls.size(), 1u);
    EXPECT_EQ(c.urls->urls[0].type, "i18n");
}

// An empty secure or active keeps 0 instead of failing as a number. The id is stricter: an empty
// one makes the load fail, as the EmptyServerId case further down shows.
TEST_F(ConfigFixture, ServerFieldsThatSkipEmptyValuesKeepTheirDefaults) {
    ServeConfig(ConfigDocument(R"(<servers>
        <server id="5" secure="" active="" name="" host="h.test"/>
        <server id="6" ports=""/>
      </servers>)"));
    ASSERT_EQ(Load(), RequestStatus::Done);
    const auto& servers = Loaded().servers->servers;
    EXPECT_EQ(servers[0].secure, 0);
    EXPECT_EQ(servers[0].active, 0);
    EXPECT_EQ(servers[0].name, "");
    // Absent ports give no value, while an empty attribute gives an empty string; the two must
    // stay distinct.
    EXPECT_EQ(servers[0].ports, std::nullopt);
    EXPECT_EQ(servers[1].ports, "");
}

TEST_F(ConfigFixture, FeedsTakeTheFirstTwoAttributesWhateverTheirNames) {
    ServeConfig(ConfigDocument(R"(<feeds>
        <feed kind="welcome" pic="welcome.png"/>
        <x a="win" b="win.png" c="ignored.png"/>
        <y only="brag"/>
        <z a="" b="empty-key.png"/>
        <w a="empty-value" b=""/>
        <v/>
      </feeds>)"));
    ASSERT_EQ(Load(), RequestStatus::Done);
    const auto& feeds = Loaded().feeds->feeds;
    // Two of the six entries survive. The others have fewer than two attributes, an empty key or
    // an empty value, and are skipped without failing the load.
    EXPECT_EQ(feeds.size(), 2u);
    EXPECT_EQ(feeds.at("welcome"), "welcome.png");
    EXPECT_EQ(feeds.at("win"), "win.png");
}

// Each group takes its first kMaxGroupEntries entries, the feeds' table too; the rest are left
// out with a log line naming the group, and the other groups are read in full.
TEST_F(ConfigFixture, AGroupTakesItsEntriesUpToTheLimit) {
    // Builds one group as text, calling entry with each index from 0 to entries - 1.
    const auto group = [](const char* name, std::size_t entries, auto entry) {
        std::string text = std::string("<") + name + ">";
        for (std::size_t i = 0; i < entries; ++i) text += entry(i);
        return text + "</" + name + ">";
    };
    const auto level = [](std::size_t i) { return "<l id=\"" + std::to_string(i) + "\"/>"; };
    // The index is part of the key because a repeated key would make the whole load fail.
    const auto feed = [](std::size_t i) {
        return "<f k=\"kind" + std::to_string(i) + "\" p=\"p.png\"/>";
    };
    const auto speed = [](std::size_t) { return std::string("<s name=\"x\" value=\"1\"/>"); };
    constexpr std::size_t kMax = config::kMaxGroupEntries;
    // Levels and feeds get one entry too many, speeds exactly the limit, so both sides of the
    // boundary are covered in one document.
    ServeConfig(ConfigDocument(group("levels", kMax + 1, level) + group("feeds", kMax + 1, feed) +
                               group("speeds", kMax, speed)));
    ASSERT_EQ(Load(), RequestStatus::Done);
    const auto& c = Loaded();
    ASSERT_EQ(c.levels->levels.size(), kMax);
    // Ids count from 0, so with a limit of 10000 the last one kept is 9999 and the entry with
    // index 10000 is dropped.
    EXPECT_EQ(c.levels->levels.back().id, static_cast<int>(kMax - 1));
    EXPECT_EQ(c.feeds->feeds.size(), kMax);
    EXPECT_FALSE(c.feeds->feeds.count("kind" + std::to_string(kMax)));
    EXPECT_EQ(c.speeds->speeds.size(), kMax);
    // The number is spelled out in the message, so changing kMaxGroupEntries means changing these
    // lines too.
    EXPECT_TRUE(log.Contains("the configuration's \"levels\" group holds more than 10000 entries"));
    EXPECT_TRUE(log.Contains("the configuration's \"feeds\" group holds more than 10000 entries"));
    EXPECT_FALSE(log.Contains("\"speeds\" group holds more"));
}

TEST_F(ConfigFixture, OnlyTheFirstI18nAddressSetsTheFeedAddress) {
    // The wanted entry stands second, after one of another type, so the choice goes by type and
    // not by position; the third has the right type but comes too late.
    ServeConfig(ConfigDocument(R"(<urls>
        <url type="feeds" path="https://pics.test/feeds/"/>
        <url type="i18n" path="https://cdn.test/files/lang/"/>
        <url type="i18n" path="https://second.test/"/>
      </urls>)",
                               false));
    ASSERT_EQ(Load(), RequestStatus::Done);
    EXPECT_EQ(addresses.feed, "https://cdn.test/files/lang/en.xml");
    EXPECT_THAT(steps, ElementsAre("feed texts https://cdn.test/files/lang/en.xml", "postfixes"));
}

TEST_F(ConfigFixture, WithoutAnI18nAddressTheFeedTextsAreLeftAlone) {
    // Given a value beforehand to show that it is neither cleared nor rebuilt. The feed text step
    // is skipped as well, while the postfixes still run.
    addresses.feed = "https://old.test/en.xml";
    ServeConfig(
        ConfigDocument(R"(<urls><url type="gifts" path="https://pics.test/"/></urls>)", false));
    ASSERT_EQ(Load(), RequestStatus::Done);
    EXPECT_EQ(addresses.feed, "https://old.test/en.xml");
    EXPECT_THAT(steps, ElementsAre("postfixes"));
}

TEST(ConfigHost, IsTheAuthorityWithoutPortWhateverTheScheme) {
    EXPECT_EQ(ConfigurationData::ConfigHost("https://files.test/files/configs/poker.xml"),
              "files.test");
    EXPECT_EQ(ConfigurationData::ConfigHost("http://files.test/files/configs/poker.xml"),
              "files.test");
    // The port is cut off along with the path.
    EXPECT_EQ(ConfigurationData::ConfigHost("http://127.0.0.1:8080/files/configs/poker.xml"),
              "127.0.0.1");
    EXPECT_EQ(ConfigurationData::ConfigHost("https://files.test"), "files.test");
    // Without a scheme there is no authority to find, so the result is no value instead of a guess
    // at the first part.
    EXPECT_EQ(ConfigurationData::ConfigHost("files.test/poker.xml"), std::nullopt);
}

TEST_F(ConfigFixture, ADocumentUpToTheSizeLimitIsReadAndALargerOneIsRefusedUnparsed) {
    std::string document = ConfigDocument(kFullGroups);
    // The padding keeps the document well-formed, so size alone decides. The limit of 4194304
    // bytes is 4 x 1024 x 1024, and a document of exactly that size still loads.
    document.resize(DocumentLoader::kMaxDocumentBytes, ' ');  // blanks after the root element
    ServeConfig(document);
    EXPECT_EQ(Load(), RequestStatus::Done);

    // One more blank takes the document over the limit.
    document.push_back(' ');
    ServeConfig(document);
    EXPECT_EQ(Load(), RequestStatus::Error);
    // The steps were not cleared in between: the first two come from the good load, and the
    // refused one adds just the popup.
    EXPECT_THAT(steps, ElementsAre("feed texts " + addresses.feed, "postfixes",
                                   "ConnectionError popup"));
    EXPECT_TRUE(log.Contains(
        "Exeption load xml document PokerConfig: the document is larger than 4194304 bytes"))
        << log.All().substr(0, 2000);
}

// A document that cannot be fetched, read or taken: Error, the ConnectionError popup, a log
// line, and the configuration and addresses of the last good load stay in force.
struct BadDocument {
    // Becomes part of the test's name, so it must be unique within the suite and made of letters,
    // digits and underscores.
    const char* name;
    std::string body;
    long status;
    // A part of the expected log line, not the whole of it.
    const char* logged;
};

// Joins the loading fixture with the parameter, so each case gets a fresh world, client and log.
class BadConfigurationTest : public ConfigFixture,
                             public ::testing::WithParamInterface<BadDocument> {};

TEST_P(BadConfigurationTest, KeepsThePreviousConfiguration) {
    // A good load comes first, otherwise there would be nothing whose survival could be checked.
    ServeConfig(ConfigDocument(kFullGroups));
    ASSERT_EQ(Load(), RequestStatus::Done);
    const auto previous = configuration->pokerConfiguration;
    const std::string casino = addresses.configuredAccount;
    const std::string feed = addresses.feed;
    steps.clear();

    // The new address serves two ends. With status 0 nothing is served there, while the old
    // address would still answer with the good document. And its different host would show in
    // configuredAccount if a failed load derived the account server too early.
    addresses.config = "https://elsewhere.test/files/configs/poker.xml";
    const BadDocument& bad = GetParam();
    if (bad.status != 0) ServeConfig(bad.body, bad.status);  // status 0: the server never answers

    EXPECT_EQ(Load(), RequestStatus::Error);
    // Compares the pointers, so the same object must still be in place and not an equal one built
    // anew.
    EXPECT_EQ(configuration->pokerConfiguration, previous);
    EXPECT_EQ(addresses.configuredAccount, casino);
    EXPECT_EQ(addresses.feed, feed);
    EXPECT_THAT(steps, ElementsAre("ConnectionError popup"));
    EXPECT_TRUE(log.Contains(bad.logged)) << "expected a line with: " << bad.logged;
}

// The cases follow a load through its stages: no answer or an error status, text that does not
// parse, no urls group, a value that is not a number, and a repeated key. One bad value refuses
// the whole document. Messages name the place as parent/element@attribute, so an attribute on the
// group itself reads config/bets@buyInMin. The value 2147483648 is one above the largest 32-bit
// integer.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadConfigurationTest,
    ::testing::Values(
        BadDocument{"NoAnswer", "", 0, "Exeption load xml document PokerConfig: "},
        BadDocument{"ServerError", ConfigDocument(""), 500,
                    "Exeption load xml document PokerConfig: HTTP 500"},
        BadDocument{"NotXml", "this is not a document", 200,
                    "Exeption load xml document PokerConfig: not a well-formed"},
        BadDocument{"Truncated", "<config><urls>", 200,
                    "Exeption load xml document PokerConfig: not a well-formed"},
        BadDocument{"Empty", "", 200, "Exeption load xml document PokerConfig: not a well-formed"},
        BadDocument{"NoUrlsGroup", ConfigDocument("<money/>", false), 200, "no \"urls\" group"},
        BadDocument{"BadInteger", ConfigDocument(R"(<levels><level id="two"/></levels>)"), 200,
                    "not a number in levels/level@id: \"two\""},
        BadDocument{"EmptyInteger", ConfigDocument(R"(<speeds><speed value=""/></speeds>)"), 200,
                    "not a number in speeds/speed@value"},
        BadDocument{"EmptyServerId", ConfigDocument(R"(<servers><server id=""/></servers>)"), 200,
                    "not a number in servers/server@id"},
        BadDocument{"IntegerOutOfRange",
                    ConfigDocument(R"(<levels><level xp="2147483648"/></levels>)"), 200,
                    "not a number in levels/level@xp"},
        BadDocument{"BadDecimal", ConfigDocument(R"(<bets buyInMin="1.2.3"/>)"), 200,
                    "not a number in config/bets@buyInMin"},
        BadDocument{"BadEntryDecimal", ConfigDocument(R"(<vips><vip bonus="1e3"/></vips>)"), 200,
                    "not a number in vips/vip@bonus"},
        BadDocument{
            "RepeatedFeedKey",
            ConfigDocument(R"(<feeds><f a="win" b="1.png"/><f a="win" b="2.png"/></feeds>)"), 200,
            "repeated key in feeds: \"win\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

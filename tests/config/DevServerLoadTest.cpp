/*
 * Runs the configuration load through the curl client against local servers, one that serves
 * documents and one that stays silent. The fixture puts a DataLoadManager and a ConfigurationData
 * on one object; a test writes addresses.config, then calls Load, which goes through InitData to
 * the configuration document and on to the feed step. The outcome is read from the returned
 * status, the popup count, the parsed data and the captured log lines. Servers are locals of each
 * test, so they stay up for the whole load.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/config/ConfigurationData.h"
#include "core/config/FeedTexts.h"
#include "engine/http/CurlHttpClient.h"
#include "engine/object/World.h"
#include "support/DevServer.h"
#include "support/HangGuard.h"
#include "support/LogCapture.h"
#include "support/SilentListener.h"
#include "ui/DataLoadManager.h"

namespace {

using ::testing::ElementsAre;

// The configuration load over real HTTP, with the social posts' feed step wired to the core
// reader.
class DevServerLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::GameObject& object = world.CreateObject("Managers");
        loader = &object.AddComponent<DataLoadManager>();
        loader->httpClient = &http;
        // A document that comes is never cut however slowly a loaded machine serves it; the
        // tests of the time-out set their own.
        loader->documentTimeout = testsupport::kHangGuard;
        loader->openConnectionError = [this] { ++popups; };
        configuration = &object.AddComponent<ConfigurationData>();
        configuration->addresses = &addresses;
        configuration->initFeedDataList = [this](const std::string& feed) {
            texts = config::LoadFeedTexts(feed);
        };
    }

    // The status is read as soon as InitData returns, so the callback must have run by then. A
    // load that never called back would return the initial Call, which equals neither Done nor
    // Error and so fails the test.
    RequestStatus Load() {
        RequestStatus result = RequestStatus::Call;
        configuration->InitData([&](RequestStatus status) { result = status; });
        return result;
    }

    testsupport::LogCapture log;
    ServerAddresses addresses;    // outlives the world
    engine::CurlHttpClient http;  // outlives the world
    // Members are destroyed in reverse order, so the components in the world go before the
    // addresses and the client they point to.
    engine::World world;
    DataLoadManager* loader = nullptr;
    ConfigurationData* configuration = nullptr;
    config::FeedTexts texts;
    int popups = 0;
};

TEST_F(DevServerLoadTest, FetchesTheConfigurationAndTheFeedTexts) {
    testsupport::DevServer server;
    addresses.config = server.Url("/files/configs/poker.xml");

    // A fatal check, because the next line dereferences a configuration that only a successful
    // load is sure to have set.
    ASSERT_EQ(Load(), RequestStatus::Done);
    const auto& c = *configuration->pokerConfiguration;
    ASSERT_TRUE(c.servers);
    ASSERT_FALSE(c.servers->servers.empty());
    EXPECT_EQ(c.servers->servers[0].host, "127.0.0.1");
    // The server picks the port, so finding it in the loaded data shows that the document came
    // from this server.
    EXPECT_EQ(c.servers->servers[0].sports, std::to_string(server.Port()));
    ASSERT_TRUE(c.money);
    EXPECT_FALSE(c.money->postfixes.empty());
    EXPECT_EQ(addresses.feed, server.Url("/files/i18n/en.xml"));
    EXPECT_EQ(addresses.configuredAccount, "https://127.0.0.1");

    EXPECT_EQ(texts.feedDataList.at("feed-welcome-name"), "[user] sat down at the poker tables!");
    EXPECT_FALSE(texts.convertDataList.empty());
    EXPECT_EQ(popups, 0);
}

TEST_F(DevServerLoadTest, AMissingDocumentIsAFailedLoad) {
    testsupport::DevServer server;
    addresses.config = server.Url("/files/configs/missing.xml");
    EXPECT_EQ(Load(), RequestStatus::Error);
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(log.Contains("Exeption load xml document PokerConfig: HTTP 404"));
}

TEST_F(DevServerLoadTest, AServerThatDoesNotAnswerEndsAtTheTimeOut) {
    testsupport::SilentListener silent;
    // Replaces the long guard from SetUp, so the silent server fails the load after 300 ms instead
    // of holding up the test.
    loader->documentTimeout = std::chrono::milliseconds(300);
    addresses.config = silent.Url("/files/configs/poker.xml");
    EXPECT_EQ(Load(), RequestStatus::Error);
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(log.Contains("Exeption load xml document PokerConfig: "));
}

// A failed feed document costs only the texts: the status stays Done and no popup opens, unlike a
// failed configuration document. The 300 ms also apply to the configuration document, which is
// fetched first.
TEST_F(DevServerLoadTest, AFeedServerThatDoesNotAnswerLeavesTheFeedTextsEmpty) {
    testsupport::DevServer server;
    testsupport::SilentListener silent;
    loader->documentTimeout = std::chrono::milliseconds(300);
    addresses.config = server.Url("/files/configs/poker.xml");
    // The configuration's feed address points at the silent port once it is set.
    configuration->initFeedDataList = [&](const std::string&) {
        // The address handed in by the configuration is ignored here.
        texts = config::LoadFeedTexts(silent.Url("/files/i18n/en.xml"));
    };
    EXPECT_EQ(Load(), RequestStatus::Done);
    EXPECT_TRUE(texts.feedDataList.empty());
    EXPECT_EQ(popups, 0);
    EXPECT_TRUE(log.Contains("Exeption load xml document PokerFeed: "));
}

}  // namespace

#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/ConfigurationData.h"
#include "core/config/ServerAddresses.h"
#include "engine/http/FakeHttpClient.h"
#include "engine/object/World.h"
#include "support/LogCapture.h"
#include "ui/DataLoadManager.h"

// A main-scene object with the loader and the configuration, a fake HTTP client behind them, and
// the load's outside steps recorded.
class ConfigFixture : public ::testing::Test {
  protected:
    static constexpr const char* kConfigUrl = "https://files.test/files/configs/poker.xml";

    void SetUp() override {
        addresses.config = kConfigUrl;
        addresses.configuredAccount = "https://default.test";
        engine::GameObject& object = world.CreateObject("Managers");
        loader = &object.AddComponent<DataLoadManager>();
        loader->httpClient = &http;
        loader->openConnectionError = [this] { steps.push_back("ConnectionError popup"); };
        configuration = &object.AddComponent<ConfigurationData>();
        configuration->addresses = &addresses;
        configuration->initFeedDataList = [this](const std::string& feed) {
            steps.push_back("feed texts " + feed);
        };
        configuration->initPostfixes = [this] { steps.push_back("postfixes"); };
    }

    void Serve(const std::string& url, const std::string& body, long status = 200) {
        engine::HttpResponse response;
        response.status = status;
        response.body = body;
        http.SetBlockingAnswer(url, response);
    }
    void ServeConfig(const std::string& body, long status = 200) {
        Serve(addresses.config, body, status);
    }

    // Runs the load; it must report exactly once.
    RequestStatus Load() {
        std::vector<RequestStatus> reported;
        configuration->InitData([&](RequestStatus status) { reported.push_back(status); });
        EXPECT_EQ(reported.size(), 1u);
        return reported.empty() ? RequestStatus::Call : reported.back();
    }

    const config::PokerConfiguration& Loaded() const { return *configuration->pokerConfiguration; }

    testsupport::LogCapture log;
    ServerAddresses addresses;    // outlives the world
    engine::FakeHttpClient http;  // outlives the world
    engine::World world;
    DataLoadManager* loader = nullptr;
    ConfigurationData* configuration = nullptr;
    std::vector<std::string> steps;
};

// A document whose root holds the given groups plus, unless told otherwise, an "urls" group.
inline std::string ConfigDocument(const std::string& groups, bool withUrls = true) {
    std::string urls =
        withUrls ? R"(<urls><url type="i18n" path="https://cdn.test/lang/"/></urls>)" : "";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<config>" + urls + groups + "</config>";
}

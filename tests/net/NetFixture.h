#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Provider.h"
#include "engine/http/FakeHttpClient.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/ws/FakeWebSocketClient.h"
#include "net/ConnectionManager.h"
#include "net/ConnectionPopups.h"
#include "net/RecordingPopups.h"
#include "net/SocketIOManager.h"
#include "support/NetWiring.h"

namespace nettest {

// The locator's object as the client builds it, with fakes at the network's edges: the HTTP
// client and the WebSocket client are pumped by the test (Frame), popups are recorded.
class NetFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        logSink =
            engine::Log::AddSink([this](engine::LogLevel, const std::string&,
                                        const std::string& line) { logLines.push_back(line); });
        engine::Log::SetConsoleEnabled(false);
        Provider::SetWiring(testsupport::NetWiring(http, webSocket, popups, addresses));
        provider = &world.CreateObject("Provider").AddComponent<Provider>();
        connection = provider->ConnectionManager();
        socket = provider->SocketIOManager();
        world.AddFrameHook(engine::FrameStage::Input, [this] {
            http.Pump();
            webSocket.Pump();
        });
    }
    void TearDown() override {
        engine::Log::RemoveSink(logSink);
        engine::Log::SetConsoleEnabled(true);
        Provider::SetWiring({});
    }

    void Frame(double dt = 1.0 / 60.0) { world.RunFrame(dt); }

    bool Logged(const std::string& text) const {
        return std::any_of(logLines.begin(), logLines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    // Declared before the world, so that they outlive the managers.
    engine::FakeHttpClient http;
    engine::ws::FakeWebSocketClient webSocket;
    RecordingPopups popups;
    // Where this test's requests go.
    ServerAddresses addresses;
    engine::World world;
    Provider* provider = nullptr;
    ConnectionManager* connection = nullptr;
    SocketIOManager* socket = nullptr;
    int logSink = 0;
    std::vector<std::string> logLines;
};

}  // namespace nettest

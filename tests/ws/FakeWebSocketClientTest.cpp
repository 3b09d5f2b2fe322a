/*
 * Drives the fake WebSocket client from both ends: the test plays the server with Open,
 * PushMessage, CloseFromServer and RaiseError, while the fake records the addresses, texts and
 * close requests of the client side. Each test registers the handlers of a Calls log before it
 * connects, then compares the whole log, so a callback that is missing, extra or out of order
 * shows.
 */
#include <gtest/gtest.h>

#include "engine/ws/FakeWebSocketClient.h"

namespace {

using engine::ws::FakeWebSocketClient;
using engine::ws::WebSocketState;

// One line per callback, in order of arrival. The handlers capture this, so the log must stay in
// place as long as the fake may call them.
struct Calls {
    std::vector<std::string> lines;
    engine::ws::WebSocketHandlers Handlers() {
        return {[this] { lines.push_back("open"); },
                [this](const std::string& t) { lines.push_back("message " + t); },
                [this](std::uint16_t c, const std::string& r) {
                    lines.push_back("close " + std::to_string(c) + " " + r);
                },
                [this](const std::string& e) { lines.push_back("error " + e); }};
    }
};

TEST(FakeWebSocketClientTest, PlaysTheServerAndRecordsTheClient) {
    FakeWebSocketClient fake;
    Calls calls;
    fake.SetHandlers(calls.Handlers());

    fake.Connect("wss://host/sockets?authToken=t");
    // Before Open the fake neither takes a text nor delivers one: SentTexts and the log below hold
    // nothing of these two calls.
    EXPECT_FALSE(fake.SendText("too early"));
    fake.PushMessage("not open yet");
    fake.Open();
    EXPECT_TRUE(fake.SendText("hello"));
    fake.PushMessage("m1");
    fake.CloseFromServer(4000, "bye");
    fake.PushMessage("after the close");

    EXPECT_EQ(fake.State(), WebSocketState::Closed);
    EXPECT_EQ(fake.ConnectedUrls(), std::vector<std::string>{"wss://host/sockets?authToken=t"});
    EXPECT_EQ(fake.SentTexts(), std::vector<std::string>{"hello"});
    EXPECT_EQ(calls.lines, (std::vector<std::string>{"open", "message m1", "close 4000 bye"}));
}

TEST(FakeWebSocketClientTest, ReportsTheClientsCloseOnTheNextPump) {
    FakeWebSocketClient fake;
    Calls calls;
    fake.SetHandlers(calls.Handlers());
    fake.Connect("ws://host/");
    fake.Open();

    fake.Close(1000, "done");
    fake.Close(1001, "again");  // already closing: ignored
    EXPECT_EQ(fake.State(), WebSocketState::Closing);
    EXPECT_EQ(calls.lines, std::vector<std::string>{"open"});
    // Close only moves the state to Closing; the report waits for this pump, so no handler runs
    // inside Close.
    fake.Pump();
    EXPECT_EQ(fake.State(), WebSocketState::Closed);
    EXPECT_EQ(calls.lines, (std::vector<std::string>{"open", "close 1000 done"}));
    EXPECT_EQ(fake.CloseRequests(),
              (std::vector<FakeWebSocketClient::CloseRequest>{{1000, "done"}}));
}

TEST(FakeWebSocketClientTest, ErrorEndsTheConnectionAndUnregisteredHandlersHearNothing) {
    FakeWebSocketClient fake;
    Calls calls;
    fake.SetHandlers(calls.Handlers());
    fake.Connect("ws://host/");
    fake.RaiseError("refused");
    EXPECT_EQ(fake.State(), WebSocketState::Closed);
    fake.Open();  // not connecting any more
    EXPECT_EQ(calls.lines, std::vector<std::string>{"error refused"});

    fake.Connect("ws://host/");
    // Empty handlers replace the log's: the connection still opens, but nothing is called.
    fake.SetHandlers({});
    fake.Open();
    fake.PushMessage("unheard");
    EXPECT_EQ(fake.State(), WebSocketState::Open);
    EXPECT_EQ(calls.lines, std::vector<std::string>{"error refused"});
}

}  // namespace

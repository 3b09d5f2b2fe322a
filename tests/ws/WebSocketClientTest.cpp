// The real client against an in-test server on 127.0.0.1.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <thread>
#include <utility>

#include "engine/loop/LoopSleep.h"
#include "engine/ws/WebSocketClient.h"
#include "support/HangGuard.h"
#include "support/LogCapture.h"
#include "support/SilentListener.h"
#include "support/TestCertificates.h"
#include "ws/server/TestWebSocketServer.h"

namespace {

using namespace std::chrono_literals;
using engine::ws::MakeWebSocketClient;
using engine::ws::WebSocketClient;
using engine::ws::WebSocketHandlers;
using engine::ws::WebSocketOptions;
using engine::ws::WebSocketState;
using testsupport::LogCapture;
using testsupport::TestCertificateAuthority;
using wstest::ServerConnection;
using wstest::ServerRead;
using wstest::TestWebSocketServer;

using CloseReport = std::pair<std::uint16_t, std::string>;

// What the client's callbacks reported, in order of arrival.
struct Reports {
    // Counted rather than flagged, so that a second open on the same client shows.
    int opens = 0;
    std::vector<std::string> messages;
    std::vector<CloseReport> closes;
    std::vector<std::string> errors;

    // True on either ending. A lost connection reports its error before its close, so a test that
    // needs the close waits for closes itself.
    bool Ended() const { return !closes.empty() || !errors.empty(); }

    // The handlers write into this very object. Assigning {} to it clears the counts between cases
    // without registering anew, and it must outlive each client that holds them.
    WebSocketHandlers Handlers() {
        return {[this] { ++opens; }, [this](const std::string& text) { messages.push_back(text); },
                [this](std::uint16_t code, const std::string& reason) {
                    closes.emplace_back(code, reason);
                },
                [this](const std::string& message) { errors.push_back(message); }};
    }
};

// Pumps the client as the frame loop would, until `done` holds; false only when the hang guard
// ends the wait.
bool PumpUntil(WebSocketClient& client, const std::function<bool()>& done) {
    // The condition is looked at before the first pump and again after each one, so a wait whose
    // condition already holds pumps nothing.
    auto guard = std::chrono::steady_clock::now() + testsupport::kHangGuard;
    while (!done()) {
        if (std::chrono::steady_clock::now() > guard) return false;
        client.Pump();
        std::this_thread::yield();
    }
    return true;
}

// Pumps the client as the frame loop does between frames: a pass, then a sleep until what the
// client's plan names (its sockets, its times). Nothing else ends the sleep but the hang guard,
// so a step that the plan misses shows as a failed wait; `passes` counts the pumps.
bool PumpAsTheLoop(WebSocketClient& client, const std::function<bool()>& done, int& passes) {
    engine::LoopSleep sleep;
    auto guard = std::chrono::steady_clock::now() + testsupport::kHangGuard;
    for (;;) {
        // The pump comes before the look at the condition and before the plan: work queued since
        // the last call, such as a text to send, is started here, and the plan then describes what
        // the client waits for after it.
        client.Pump();
        ++passes;
        if (done()) return true;
        // A new plan in each pass, so that sockets and times of an earlier step do not carry over.
        engine::WaitPlan plan;
        client.PlanWait(plan);
        const double left =
            std::chrono::duration<double>(guard - std::chrono::steady_clock::now()).count();
        // Checked before the sleep, so that it never gets a negative time.
        if (left <= 0) return false;
        // The shorter of the two times counts: with 0.15 s in the plan and 8 s left to the guard,
        // the sleep lasts at most 0.15 s, or less when one of the sockets becomes ready.
        sleep.Sleep(std::min(plan.Timeout(), left), plan.Sockets());
    }
}

// The WebSocket address of a port on 127.0.0.1.
std::string WsUrl(const testsupport::SilentListener& port) {
    return "ws://127.0.0.1:" + std::to_string(port.Port()) + "/";
}

// The server's handlers block while the test goes on pumping, so they run beside it. Hence two
// rules in the tests: what a handler writes is declared before the server, and it is read only
// after ServedConnections shows that the handler has finished.
class WebSocketClientTest : public ::testing::Test {
  protected:
    // Registers the handlers before any Connect, so no report is missed. It leaves connecting to
    // the caller, for the tests in which the connection must not open.
    std::unique_ptr<WebSocketClient> Client(WebSocketOptions options = {}) {
        auto client = MakeWebSocketClient(std::move(options));
        client->SetHandlers(reports.Handlers());
        return client;
    }

    // Connects and pumps until the connection is open.
    std::unique_ptr<WebSocketClient> OpenClient(const std::string& url,
                                                WebSocketOptions options = {}) {
        auto client = Client(std::move(options));
        client->Connect(url);
        // Connect only begins the attempt; the open is reported from a later pump.
        EXPECT_EQ(client->State(), WebSocketState::Connecting);
        // An ending also stops the wait, so a refused connection shows its error at once instead
        // of running into the hang guard.
        EXPECT_TRUE(PumpUntil(*client, [&] { return reports.opens > 0 || reports.Ended(); }));
        // Expects exactly one open since reports was last cleared: a test that opens several
        // clients in turn must reset reports before each.
        EXPECT_EQ(reports.opens, 1) << (reports.errors.empty() ? "" : reports.errors.front());
        return client;
    }

    static void ExpectServedCleanly(const TestWebSocketServer& server) {
        EXPECT_EQ(server.HandlerFailure(), "");
    }

    Reports reports;
};

TEST_F(WebSocketClientTest, ReceivesTextsInTheOrderSent) {
    std::vector<std::string> sent;
    for (int i = 0; i < 200; ++i) sent.push_back("{\"index\":" + std::to_string(i) + "}");
    // An empty text is a message too and must arrive as one. With the multi-byte text after it the
    // list holds 202 entries.
    sent.push_back("");
    // The literal is split because a hex escape takes all hex digits that follow it: without the
    // break, the d and e of the next part would be read as part of the escape.
    sent.push_back(
        "\xC3\xBCnic\xC3\xB8"
        "de \xE2\x9C\x93");
    ServerRead afterwards;
    TestWebSocketServer server([&](ServerConnection& connection) {
        for (const auto& text : sent) connection.SendText(text);
        // Holds the connection open until the client's close arrives, and records that close for
        // the checks at the end.
        afterwards = connection.Read();
    });

    auto client = OpenClient(server.Url());
    ASSERT_TRUE(PumpUntil(
        *client, [&] { return reports.messages.size() >= sent.size() || reports.Ended(); }));
    EXPECT_EQ(reports.messages, sent);

    client->Close(1000, "");
    // Both ends are awaited: the client's report, and the end of the handler that fills
    // afterwards.
    ASSERT_TRUE(
        PumpUntil(*client, [&] { return server.ServedConnections() == 1 && reports.Ended(); }));
    EXPECT_EQ(afterwards.kind, ServerRead::Kind::Closed);
    EXPECT_EQ(afterwards.closeCode, 1000);
    ExpectServedCleanly(server);
}

TEST_F(WebSocketClientTest, SendsQueuedTextsInOrder) {
    std::vector<std::string> received;
    TestWebSocketServer server([&](ServerConnection& connection) {
        // The server closes only after its fiftieth read, so the close that ends the client's wait
        // also tells that all the texts have got through.
        for (int i = 0; i < 50; ++i) received.push_back(connection.Read().data);
        connection.Close(1000, "all read");
    });

    auto client = OpenClient(server.Url());
    std::vector<std::string> sent;
    for (int i = 0; i < 50; ++i) {
        // The lengths grow from 1 byte (i = 0) to 4,902 (i = 49: 4,900 times x and the two
        // digits), and each text ends in its index, so a swapped, joined or cut text would differ
        // from what was sent.
        sent.push_back(std::string(static_cast<size_t>(i) * 100, 'x') + std::to_string(i));
        EXPECT_TRUE(client->SendText(sent.back()));  // no pump in between: they queue
    }
    ASSERT_TRUE(PumpUntil(*client, [&] { return reports.Ended(); }));
    EXPECT_EQ(reports.closes, (std::vector<CloseReport>{{1000, "all read"}}));
    ASSERT_TRUE(PumpUntil(*client, [&] { return server.ServedConnections() == 1; }));
    EXPECT_EQ(received, sent);
    ExpectServedCleanly(server);
}

TEST_F(WebSocketClientTest, ServerCloseReachesTheCloseCallbackWithItsCodeAndReason) {
    // A code with a reason, a code without one, and a close frame that carries neither, which must
    // reach the callback as 0 and an empty reason.
    const CloseReport cases[] = {
        {4001, "server going away"}, {1000, ""}, {0, ""}};  // 0: no status code
    for (const auto& [code, reason] : cases) {
        SCOPED_TRACE(code);
        // Each case has its own server and client but shares reports; without the reset the second
        // OpenClient would count two opens.
        reports = {};
        TestWebSocketServer server(
            [&](ServerConnection& connection) { connection.Close(code, reason); });
        auto client = OpenClient(server.Url());
        ASSERT_TRUE(PumpUntil(*client, [&] { return reports.Ended(); }));
        EXPECT_EQ(reports.closes, (std::vector<CloseReport>{{code, reason}}));
        EXPECT_TRUE(reports.errors.empty());
        EXPECT_EQ(client->State(), WebSocketState::Closed);
        // After the close SendText refuses the text instead of queueing it for a later connection.
        EXPECT_FALSE(client->SendText("after the close"));
        ASSERT_TRUE(PumpUntil(*client, [&] { return server.ServedConnections() == 1; }));
        ExpectServedCleanly(server);
    }
}

// Close is called while a text is still queued. The server must read that text first and the close
// frame second, and the client reports the close once, with its own code and reason.
TEST_F(WebSocketClientTest, ClientCloseSendsQueuedTextsFirstAndIsReportedOnce) {
    std::vector<ServerRead> reads;
    TestWebSocketServer server([&](ServerConnection& connection) {
        reads.push_back(connection.Read());
        reads.push_back(connection.Read());
    });

    auto client = OpenClient(server.Url());
    EXPECT_TRUE(client->SendText("last words"));
    client->Close(4000, "done");
    EXPECT_EQ(client->State(), WebSocketState::Closing);
    // From Close on, new texts are refused, although the one queued before it still goes out.
    EXPECT_FALSE(client->SendText("too late"));
    ASSERT_TRUE(
        PumpUntil(*client, [&] { return reports.Ended() && server.ServedConnections() == 1; }));
    for (int i = 0; i < 200; ++i) client->Pump();  // the aborted read must not report again

    EXPECT_EQ(reports.closes, (std::vector<CloseReport>{{4000, "done"}}));
    EXPECT_TRUE(reports.errors.empty());
    EXPECT_EQ(client->State(), WebSocketState::Closed);
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].kind, ServerRead::Kind::Text);
    EXPECT_EQ(reads[0].data, "last words");
    EXPECT_EQ(reads[1].kind, ServerRead::Kind::Closed);
    EXPECT_EQ(reads[1].closeCode, 4000);
    EXPECT_EQ(reads[1].closeReason, "done");
}

TEST_F(WebSocketClientTest, DroppedConnectionIsAnErrorThenAnAbnormalClose) {
    TestCertificateAuthority authority;
    // The same loss over plain TCP and over TLS: cutting the connection surfaces differently in
    // the two layers, but the reports must be the same.
    for (bool secure : {false, true}) {
        SCOPED_TRACE(secure ? "wss" : "ws");
        reports = {};
        std::optional<wstest::TlsIdentity> identity;
        // The certificate has to name the address connected to, or the handshake would fail before
        // there was a connection to drop.
        if (secure) identity = authority.Issue("IP:127.0.0.1");
        TestWebSocketServer server([](ServerConnection& connection) { connection.Drop(); },
                                   identity);
        WebSocketOptions options;
        options.extraTrustedCaPem = authority.CertificatePem();
        auto client = OpenClient(server.Url(), options);
        // Waits for the close and not for Ended(), which the error alone already makes true.
        ASSERT_TRUE(PumpUntil(*client, [&] { return !reports.closes.empty(); }));
        ASSERT_EQ(reports.errors.size(), 1u);
        EXPECT_NE(reports.errors[0].find("connection lost"), std::string::npos)
            << reports.errors[0];
        ASSERT_EQ(reports.closes.size(), 1u);
        EXPECT_EQ(reports.closes[0].first, engine::ws::kCloseAbnormal);
        EXPECT_EQ(client->State(), WebSocketState::Closed);
    }
}

TEST_F(WebSocketClientTest, TextThatIsNotUtf8IsAnErrorAtOnceAndClosesWith1007) {
    std::promise<void> reported;
    std::shared_future<void> errorSeen = reported.get_future().share();
    ServerRead afterwards;
    // The server reads nothing until the client has reported, so the closing handshake cannot
    // end before the report.
    TestWebSocketServer server([&, errorSeen](ServerConnection& connection) {
        // The byte C3 announces a two-byte character, but 28 is a plain parenthesis and no
        // continuation byte, so the text is not valid UTF-8.
        connection.SendText("{\"a\":\"\xC3\x28\"}");
        // The time limit lets the handler end even when the client never reports.
        errorSeen.wait_for(testsupport::kHangGuard);
        afterwards = connection.Read();
    });
    WebSocketOptions options;
    // Long enough that the close frame can still be exchanged after the server was held back; a
    // short time-out could cut the handshake before the server reads it.
    options.closeTimeout = 10s;

    auto client = OpenClient(server.Url(), options);
    // This wait ends while the server still reads nothing, which shows that the error does not
    // wait for the closing handshake.
    ASSERT_TRUE(PumpUntil(*client, [&] { return reports.Ended(); }));
    reported.set_value();
    EXPECT_TRUE(reports.messages.empty());
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_NE(reports.errors[0].find("protocol error"), std::string::npos) << reports.errors[0];
    EXPECT_TRUE(reports.closes.empty());
    // The client counts as closed at once, although its close frame may still be on the way. The
    // pumps below carry that handshake to its end.
    EXPECT_EQ(client->State(), WebSocketState::Closed);
    ASSERT_TRUE(PumpUntil(*client, [&] { return server.ServedConnections() == 1; }));
    EXPECT_EQ(afterwards.kind, ServerRead::Kind::Closed);
    EXPECT_EQ(afterwards.closeCode, engine::ws::kCloseInvalidPayload);
}

TEST_F(WebSocketClientTest, AClosingHandshakeThatIsNeverAnsweredEndsAfterTheCloseTimeout) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Reads nothing: no close frame is ever answered.
    TestWebSocketServer server([released](ServerConnection& connection) {
        // The byte FF never occurs in UTF-8, so this text makes the client start the closing
        // handshake itself.
        connection.SendText("{\"a\":\"\xFF\"}");
        released.wait_for(testsupport::kHangGuard);
    });
    WebSocketOptions options;
    options.closeTimeout = 300ms;
    // After the protocol error the client has already reported its end, so the time-out of that
    // handshake shows only in the log.
    LogCapture log;

    // The client's close, and the close that a protocol error starts.
    auto client = OpenClient(server.Url(), options);
    ASSERT_TRUE(PumpUntil(*client, [&] { return reports.Ended(); }));
    EXPECT_EQ(reports.errors.size(), 1u);
    ASSERT_TRUE(PumpUntil(*client, [&] { return log.Contains("closing handshake timed out"); }));

    // The first client still exists while the second one opens, but it is no longer pumped and so
    // cannot write into the cleared reports. The assignment below then destroys it.
    reports = {};
    TestWebSocketServer silent([released](ServerConnection&) { released.wait_for(testsupport::kHangGuard); });
    client = OpenClient(silent.Url(), options);
    client->Close(1000, "bye");
    ASSERT_TRUE(PumpUntil(*client, [&] { return reports.Ended(); }));
    // Both servers wait on this one promise. It is kept before the checks, so that a failed check
    // does not leave the handlers waiting.
    release.set_value();
    ASSERT_EQ(reports.closes.size(), 1u);
    // The client asked for 1000, but without an answer the close counts as abnormal. Unlike a
    // dropped connection, it brings no error.
    EXPECT_EQ(reports.closes[0].first, engine::ws::kCloseAbnormal);
    EXPECT_TRUE(reports.errors.empty());
}

TEST_F(WebSocketClientTest, BinaryMessageIsDroppedAndTheChannelStaysUp) {
    ServerRead reply;
    TestWebSocketServer server([&](ServerConnection& connection) {
        // The length is given because the data begins with a zero byte, at which a plain literal
        // would end.
        connection.SendBinary(std::string("\x00\x01\x02", 3));
        connection.SendText("after");
        reply = connection.Read();
    });
    LogCapture log;

    auto client = OpenClient(server.Url());
    ASSERT_TRUE(PumpUntil(*client, [&] { return !reports.messages.empty() || reports.Ended(); }));
    // The text sent after the binary message is the only one delivered: the drop loses neither the
    // next message nor the connection.
    EXPECT_EQ(reports.messages, std::vector<std::string>{"after"});
    EXPECT_TRUE(log.Contains("dropped a binary message of 3 bytes"));
    EXPECT_TRUE(client->SendText("still here"));
    ASSERT_TRUE(PumpUntil(*client, [&] { return server.ServedConnections() == 1; }));
    EXPECT_EQ(reply.kind, ServerRead::Kind::Text);
    EXPECT_EQ(reply.data, "still here");
}

TEST_F(WebSocketClientTest, OversizedMessageIsDroppedAndTheChannelStaysUp) {
    // Exactly at the limit, so it must pass; the 1,025 bytes of the next text are the first length
    // that must not.
    const std::string atLimit(1024, 'a');
    TestWebSocketServer server([&](ServerConnection& connection) {
        connection.SendText(atLimit);
        connection.SendText(std::string(1025, 'b'));
        // Five frames of 1,000 bytes each stay below the limit of 1,024, but the limit holds for
        // the message they form, which has 5,000.
        connection.SendTextInFrames(std::string(5000, 'c'),
                                    1000);  // every frame fits, the message not
        connection.SendText("after");
        // Keeps the connection up while the client's state is checked. The client is declared
        // after the server, so it is destroyed first, which ends this read.
        connection.Read();
    });
    LogCapture log;
    WebSocketOptions options;
    options.maxMessageBytes = 1024;

    auto client = OpenClient(server.Url(), options);
    ASSERT_TRUE(
        PumpUntil(*client, [&] { return reports.messages.size() >= 2 || reports.Ended(); }));
    EXPECT_EQ(reports.messages, (std::vector<std::string>{atLimit, "after"}));
    EXPECT_TRUE(log.Contains("dropped a text message of 1025 bytes (limit 1024)"));
    EXPECT_TRUE(log.Contains("dropped a text message of 5000 bytes (limit 1024)"));
    EXPECT_EQ(client->State(), WebSocketState::Open);
    EXPECT_FALSE(reports.Ended());
}

// The frame limit is stricter than the message limit of the test before: a message over
// maxMessageBytes is skipped, while a single frame over maxFrameBytes, here 5,000 bytes against
// 4,096, ends the connection.
TEST_F(WebSocketClientTest, FrameBeyondTheHardLimitEndsTheChannelWithAnError) {
    ServerRead seen;
    TestWebSocketServer server([&](ServerConnection& connection) {
        connection.SendText(std::string(5000, 'x'));
        seen = connection.Read();
    });
    WebSocketOptions options;
    options.maxFrameBytes = 4096;

    auto client = OpenClient(server.Url(), options);
    ASSERT_TRUE(
        PumpUntil(*client, [&] { return reports.Ended() && server.ServedConnections() == 1; }));
    EXPECT_EQ(reports.errors.size(), 1u);
    // A failure that the client itself finds in the data is reported as an error only, with no
    // close after it.
    EXPECT_TRUE(reports.closes.empty());
    EXPECT_TRUE(reports.messages.empty());
    EXPECT_EQ(client->State(), WebSocketState::Closed);
    // The client sends "message too big" (1009), then drops the unread rest of the frame, which
    // may reset the connection before the server has read the close frame.
    EXPECT_NE(seen.kind, ServerRead::Kind::Text);
    if (seen.kind == ServerRead::Kind::Closed) {
        EXPECT_EQ(seen.closeCode, 1009);
    }
}

TEST_F(WebSocketClientTest, SelfSignedServerIsRefused) {
    // The certificate carries the right names, so the missing trust in its issuer is the only
    // ground for refusing it.
    TestWebSocketServer server(
        [](ServerConnection& connection) { connection.SendText("must not arrive"); },
        testsupport::MakeSelfSignedIdentity("DNS:localhost,IP:127.0.0.1"));
    auto client = Client();
    client->Connect(server.Url());
    // The server has to notice the failed handshake too, so that the count of served connections
    // below is final.
    ASSERT_TRUE(
        PumpUntil(*client, [&] { return reports.Ended() && server.FailedHandshakes() == 1; }));
    EXPECT_EQ(reports.opens, 0);
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_NE(reports.errors[0].find("self-signed"), std::string::npos) << reports.errors[0];
    EXPECT_EQ(server.ServedConnections(), 0);
    EXPECT_EQ(client->State(), WebSocketState::Closed);
}

TEST_F(WebSocketClientTest, TrustedServerMustCarryTheNameConnectedTo) {
    struct Case {
        const char* names;
        const char* host;
        bool opens;
        const char* serverName;  // what the client sent as server name indication
    };
    // All the certificates come from the authority the client is told to trust, so the outcome
    // hangs on the name alone. The last two cases are valid certificates for another host and
    // another address and must be refused.
    const Case cases[] = {
        {"DNS:localhost,IP:127.0.0.1", "localhost", true, "localhost"},
        {"DNS:localhost,IP:127.0.0.1", "127.0.0.1", true, ""},  // never for an address literal
        {"DNS:other.example", "localhost", false, ""},
        {"IP:127.0.0.2", "127.0.0.1", false, ""},
    };
    TestCertificateAuthority authority;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.names) + " / " + c.host);
        reports = {};
        std::string serverName;
        TestWebSocketServer server(
            [&](ServerConnection& connection) {
                serverName = connection.ServerName();
                connection.SendText(connection.Read().data);
                // Waits for the client's close, so that the connection is not ended from this side
                // before the echo has been checked.
                connection.Read();
            },
            authority.Issue(c.names));
        WebSocketOptions options;
        options.extraTrustedCaPem = authority.CertificatePem();
        auto client = Client(options);
        // Built from the case's host instead of server.Url(), since the name in the address is
        // what the certificate is compared with.
        client->Connect("wss://" + std::string(c.host) + ":" + std::to_string(server.Port()) + "/");
        ASSERT_TRUE(PumpUntil(*client, [&] { return reports.opens > 0 || reports.Ended(); }));
        if (!c.opens) {
            EXPECT_EQ(reports.opens, 0);
            EXPECT_EQ(reports.errors.size(), 1u);
            // The handler never gets a connection here, so there is no server name to compare and
            // no end to wait for.
            continue;
        }
        ASSERT_EQ(reports.opens, 1) << (reports.errors.empty() ? "" : reports.errors[0]);
        client->SendText("echo me");
        ASSERT_TRUE(
            PumpUntil(*client, [&] { return !reports.messages.empty() || reports.Ended(); }));
        EXPECT_EQ(reports.messages, std::vector<std::string>{"echo me"});
        client->Close(1000, "");
        ASSERT_TRUE(
            PumpUntil(*client, [&] { return server.ServedConnections() == 1 && reports.Ended(); }));
        EXPECT_EQ(serverName, c.serverName);
        EXPECT_EQ(reports.closes, (std::vector<CloseReport>{{1000, ""}}));
    }
}

TEST_F(WebSocketClientTest, FailedConnectIsReportedAsAnError) {
    // Takes a port and gives it up again, which leaves an address where nothing listens.
    testsupport::SilentListener refusing;
    refusing.Close();
    // The TCP handshake completes, the upgrade is never answered.
    testsupport::SilentListener silent;
    struct Case {
        std::string url;
        const char* error;
    };
    // One failure for each stage: the TCP connection, the opening handshake, and the address
    // itself, which is turned down before any network use.
    const Case cases[] = {
        {WsUrl(refusing), "connect failed"},
        {WsUrl(silent), "connect timed out"},
        {"http://127.0.0.1/", "invalid WebSocket address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        reports = {};
        WebSocketOptions options;
        // Bounds the second case, which would otherwise last as long as the default time-out.
        options.connectTimeout = 300ms;
        auto client = Client(options);
        client->Connect(c.url);
        ASSERT_TRUE(PumpUntil(*client, [&] { return reports.Ended(); }));
        EXPECT_EQ(reports.opens, 0);
        ASSERT_EQ(reports.errors.size(), 1u);
        EXPECT_NE(reports.errors[0].find(c.error), std::string::npos) << reports.errors[0];
        // A connection that never opened has no close to report, only its error.
        EXPECT_TRUE(reports.closes.empty());
        EXPECT_EQ(client->State(), WebSocketState::Closed);
    }
}

TEST_F(WebSocketClientTest, CloseWhileConnectingCutsTheAttemptAndReportsTheClose) {
    testsupport::SilentListener silent;
    WebSocketOptions options;
    options.connectTimeout = 300ms;
    auto client = Client(options);
    client->Connect(WsUrl(silent));
    // One pump lets the attempt get under way, so that Close has something to cut.
    client->Pump();
    client->Close(1000, "stop");
    // There is no open connection to shake hands on, so the state skips Closing and is Closed at
    // once.
    EXPECT_EQ(client->State(), WebSocketState::Closed);
    EXPECT_TRUE(reports.closes.empty());  // never from inside Close
    client->Pump();
    // The report carries the code and reason given to Close, as if the connection had been open.
    EXPECT_EQ(reports.closes, (std::vector<CloseReport>{{1000, "stop"}}));
    // Past the connect time-out: the cut attempt reports nothing more.
    auto later = std::chrono::steady_clock::now() + 600ms;
    // The 600 ms are twice the connect time-out, so a timer left running by the cut attempt would
    // fire within this wait and show as an error.
    PumpUntil(*client, [&] { return std::chrono::steady_clock::now() > later; });
    EXPECT_TRUE(reports.errors.empty());
    EXPECT_EQ(reports.closes.size(), 1u);
}

TEST_F(WebSocketClientTest, SilentConnectionCountsAsLost) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Never reads, so the client's pings go unanswered.
    TestWebSocketServer server([released](ServerConnection&) { released.wait_for(testsupport::kHangGuard); });
    WebSocketOptions options;
    options.idleTimeout = 300ms;

    auto client = OpenClient(server.Url(), options);
    // The error arrives first and would already satisfy Ended(); the close that must follow it is
    // what this waits for.
    ASSERT_TRUE(PumpUntil(*client, [&] { return !reports.closes.empty(); }));
    release.set_value();
    EXPECT_EQ(reports.errors.size(), 1u);
    ASSERT_EQ(reports.closes.size(), 1u);
    EXPECT_EQ(reports.closes[0].first, engine::ws::kCloseAbnormal);
}

TEST_F(WebSocketClientTest, AQuietServerThatAnswersPingsKeepsTheConnection) {
    ServerRead read;
    // Sends nothing; its read answers the client's pings.
    TestWebSocketServer server([&](ServerConnection& connection) { read = connection.Read(); });
    // Pinged after half a second, each ping answered well within the other half, however
    // slowly a loaded machine runs the server; two pings and a half pass.
    WebSocketOptions options;
    options.idleTimeout = 1s;

    auto client = OpenClient(server.Url(), options);
    auto later = std::chrono::steady_clock::now() + 2500ms;
    // Normally runs its full 2.5 s; an ending stops it early, so that the failure is shown with
    // its error.
    PumpUntil(*client, [&] { return reports.Ended() || std::chrono::steady_clock::now() > later; });
    EXPECT_FALSE(reports.Ended()) << (reports.errors.empty() ? "" : reports.errors[0]);
    EXPECT_TRUE(client->SendText("still here"));
    ASSERT_TRUE(PumpUntil(*client, [&] { return server.ServedConnections() == 1; }));
    // The server's single read returns this text and none of the pings, which are answered inside
    // the read without ending it.
    EXPECT_EQ(read.kind, ServerRead::Kind::Text);
    EXPECT_EQ(read.data, "still here");
}

TEST_F(WebSocketClientTest, TheAddressReachesTheServerButNoLogLine) {
    std::string target;
    TestWebSocketServer server([&](ServerConnection& connection) {
        target = connection.Target();
        connection.Close(1000, "");
    });
    LogCapture log;
    // The query carries an escaped character, which must reach the server as written and not
    // decoded.
    auto client = OpenClient(server.Url("/sockets?session=q-secret%2B1"));
    ASSERT_TRUE(
        PumpUntil(*client, [&] { return reports.Ended() && server.ServedConnections() == 1; }));
    EXPECT_EQ(target, "/sockets?session=q-secret%2B1");
    // Shows that the client did log while the capture ran; without this the three checks below
    // would also pass on an empty log.
    EXPECT_TRUE(log.Contains("connecting"));
    EXPECT_FALSE(log.Contains("q-secret"));
    EXPECT_FALSE(log.Contains(std::to_string(server.Port())));
    EXPECT_FALSE(log.Contains("/sockets"));
}

TEST_F(WebSocketClientTest, NewConnectAbandonsTheOpenConnectionQuietly) {
    ServerRead firstEnd;
    int connections = 0;
    TestWebSocketServer server([&](ServerConnection& connection) {
        if (++connections == 1) {
            // The abandoned connection still gets a proper close frame, which this read records;
            // only the client's own callbacks stay silent about it.
            firstEnd = connection.Read();
            return;
        }
        connection.SendText("second");
        connection.Read();
    });

    auto client = OpenClient(server.Url());
    client->Connect(server.Url());
    EXPECT_EQ(client->State(), WebSocketState::Connecting);
    ASSERT_TRUE(PumpUntil(*client, [&] { return !reports.messages.empty() || reports.Ended(); }));
    // One open from each connection, as reports is not reset between them.
    EXPECT_EQ(reports.opens, 2);
    EXPECT_EQ(reports.messages, std::vector<std::string>{"second"});
    EXPECT_FALSE(reports.Ended());  // the first connection reported nothing
    // The second handler is still in its read, so only the first is sure to finish, and firstEnd
    // is all that is needed from it.
    ASSERT_TRUE(PumpUntil(*client, [&] { return server.ServedConnections() >= 1; }));
    EXPECT_EQ(firstEnd.kind, ServerRead::Kind::Closed);
    EXPECT_EQ(firstEnd.closeCode, 1000);
}

TEST_F(WebSocketClientTest, CallbackMayDestroyTheClient) {
    TestWebSocketServer server([](ServerConnection& connection) {
        connection.SendText("one");
        connection.SendText("two");
        connection.Read();
    });
    auto client = Client();
    // Replaces the handlers set by Client(). The three null ones are events this test does not
    // listen to, and they must simply be skipped.
    client->SetHandlers({nullptr,
                         [&](const std::string& text) {
                             reports.messages.push_back(text);
                             // The client goes away in the middle of its own Pump, which after
                             // this call may neither touch its members nor deliver the second
                             // text.
                             client.reset();
                         },
                         nullptr, nullptr});
    client->Connect(server.Url());
    // PumpUntil is no use here: it keeps a reference to the client and would pump it after it was
    // destroyed. This loop looks at the pointer before each pump.
    auto guard = std::chrono::steady_clock::now() + testsupport::kHangGuard;
    while (client && std::chrono::steady_clock::now() < guard) client->Pump();
    EXPECT_EQ(client, nullptr);
    EXPECT_EQ(reports.messages, std::vector<std::string>{"one"});
}

// A loop that sleeps between frames wakes for each step of the connection: the opening
// handshake, each text that arrives, a text sent, the closing handshake; and a few passes do it.
TEST_F(WebSocketClientTest, ASleepingLoopWakesForEachStepOfTheConnection) {
    ServerRead read;
    ServerRead closing;
    TestWebSocketServer server([&](ServerConnection& connection) {
        connection.SendText("hello");
        read = connection.Read();
        connection.SendText("echo " + read.data);
        closing = connection.Read();
    });
    auto client = Client();
    // Summed over the four waits below, so the bound at the end holds for the whole life of the
    // connection.
    int passes = 0;
    client->Connect(server.Url());
    ASSERT_TRUE(PumpAsTheLoop(*client, [&] { return reports.opens > 0 || reports.Ended(); }, passes));
    ASSERT_TRUE(PumpAsTheLoop(*client, [&] { return !reports.messages.empty() || reports.Ended(); },
                              passes));
    // Queued while no sleep is running; the next wait begins with a pump, which can start the
    // sending before the loop sleeps.
    EXPECT_TRUE(client->SendText("hi"));
    ASSERT_TRUE(PumpAsTheLoop(*client, [&] { return reports.messages.size() > 1 || reports.Ended(); },
                              passes));
    client->Close(1000, "bye");
    ASSERT_TRUE(PumpAsTheLoop(*client, [&] { return reports.Ended(); }, passes));
    EXPECT_EQ(reports.messages, (std::vector<std::string>{"hello", "echo hi"}));
    ASSERT_EQ(reports.closes.size(), 1u);
    EXPECT_EQ(reports.closes[0].first, 1000);
    EXPECT_LT(passes, 200) << "the loop spun instead of sleeping";
    // Here only the server's progress is awaited, which the client's plan need not announce, so
    // the wait pumps without sleeping.
    ASSERT_TRUE(PumpUntil(*client, [&] { return server.ServedConnections() == 1; }));
    EXPECT_EQ(closing.kind, ServerRead::Kind::Closed);
    ExpectServedCleanly(server);
}

// The idle time-out's ping and the loss after it come from timers, which the sleep must wake for.
TEST_F(WebSocketClientTest, ASleepingLoopWakesForTheIdleTimers) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    TestWebSocketServer server([released](ServerConnection&) { released.wait_for(testsupport::kHangGuard); });
    WebSocketOptions options;
    options.idleTimeout = 300ms;
    // Opened with the wait that never sleeps, so passes counts only the idle time up to the loss.
    auto client = OpenClient(server.Url(), options);
    int passes = 0;
    // An EXPECT, so that the server is released below even when the wait fails.
    EXPECT_TRUE(PumpAsTheLoop(*client, [&] { return !reports.closes.empty(); }, passes));
    release.set_value();
    ASSERT_EQ(reports.closes.size(), 1u);
    EXPECT_EQ(reports.closes[0].first, engine::ws::kCloseAbnormal);
    EXPECT_LT(passes, 50) << "the loop spun instead of sleeping";
}

}  // namespace

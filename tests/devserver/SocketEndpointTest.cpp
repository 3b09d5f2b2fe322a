// The development server's realtime endpoint and its control hooks, over real loopback sockets.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "support/DevServer.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Blocking reads give up after this long instead of hanging the test.
void LimitReads(tcp::socket& socket) {
    timeval limit{10, 0};
    ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
}

// Each test gets a fresh server and io_context, so logins, clients and control settings don't leak
// from one test to another. All socket calls are synchronous, so nothing has to run the
// io_context.
class SocketEndpointTest : public ::testing::Test {
  protected:
    // Each call uses its own connection, which closes on return. Failures to connect, write or
    // read throw and so fail the test, while an HTTP error status is returned for the caller to
    // check.
    http::response<http::string_body> Post(const std::string& target,
                                           const std::string& body = {}) {
        tcp::socket socket(io);
        socket.connect(
            {asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(server.Port())});
        LimitReads(socket);
        http::request<http::string_body> request{http::verb::post, target, 11};
        request.set(http::field::host, "127.0.0.1");
        request.set(http::field::content_type, "application/x-www-form-urlencoded");
        request.body() = body;
        // This derives Content-Length from the body, so it must come after the body is set and
        // before the write.
        request.prepare_payload();
        http::write(socket, request);
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(socket, buffer, response);
        return response;
    }

    std::string Login() {
        std::string reply = Post("/lobby/login", "login=guest-1001&password=pw&v=1").body();
        const std::string marker = "\"authToken\": \"";
        // Cuts out the text between the marker and the next quote. In {"authToken": "abc"} the
        // 14-character marker is at 1, so the token starts at 15 and ends before the quote at 18.
        // The marker includes the space after the colon, so the reply's spacing matters.
        auto start = reply.find(marker);
        EXPECT_NE(start, std::string::npos) << reply;
        start += marker.size();
        return reply.substr(start, reply.find('"', start) - start);
    }

    // Opens the realtime channel, without the player-channel login event that the server sends
    // by default; the error of the handshake, if any, goes to `error`.
    std::unique_ptr<websocket::stream<tcp::socket>> Open(const std::string& token,
                                                         beast::error_code& error) {
        // This has to come before the handshake: otherwise the login event could be the first
        // message a test reads, in place of the one it pushed.
        EXPECT_EQ(Post("/__control/player/login?at=none").result_int(), 200);
        auto ws = std::make_unique<websocket::stream<tcp::socket>>(io);
        ws->next_layer().connect(
            {asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(server.Port())});
        LimitReads(ws->next_layer());
        // A refused handshake is reported through the error code instead of an exception. The
        // stream is returned either way, so callers check the error before they use it.
        ws->handshake("127.0.0.1:" + std::to_string(server.Port()), "/sockets?authToken=" + token,
                      error);
        return ws;
    }

    // Returns one whole message, however many frames it came in. A close or a lost connection
    // shows up in the error, which a successful read clears.
    std::string Read(websocket::stream<tcp::socket>& ws, beast::error_code& error) {
        beast::flat_buffer buffer;
        ws.read(buffer, error);
        return beast::buffers_to_string(buffer.data());
    }

    // Members are destroyed in reverse order, so the server outlives the io_context. The tests'
    // streams are locals and are gone before both.
    testsupport::DevServer server;
    asio::io_context io;
};

TEST_F(SocketEndpointTest, OpensOnlyWithTheGameTokenOfTheLastLogin) {
    beast::error_code error;
    Open("not-a-token", error);
    // The server answered the upgrade request with a plain HTTP response; a connection that failed
    // would give another error.
    EXPECT_EQ(error, websocket::error::upgrade_declined);
    std::string token = Login();
    ASSERT_EQ(token.size(), 32u);
    auto ws = Open(token, error);
    EXPECT_FALSE(error) << error.message();
}

TEST_F(SocketEndpointTest, PushedEnvelopesArriveAndCloseCarriesItsCode) {
    // A push needs a connected client, so the same request succeeds only after Open.
    EXPECT_EQ(Post("/__control/push", "{}").result_int(), 409) << "no client yet";
    beast::error_code error;
    auto ws = Open(Login(), error);
    ASSERT_FALSE(error) << error.message();
    ws->write(asio::buffer(std::string("1/1/0001 12:00:00 AM")));  // the client's keep-alive frame

    const std::string envelope =
        R"({"target":"lobby","eventType":"AnnouncementEvent","index":1,"timestamp":"t","data":{"message":"hi"}})";
    auto pushed = Post("/__control/push", envelope);
    EXPECT_EQ(pushed.result_int(), 200) << pushed.body();
    // The envelope must arrive byte for byte, since the comparison is on the text and not on
    // parsed JSON.
    EXPECT_EQ(Read(*ws, error), envelope);
    ASSERT_FALSE(error) << error.message();
    EXPECT_TRUE(ws->got_text());

    EXPECT_EQ(Post("/__control/close?code=4001").result_int(), 200);
    // The client handles the close frame inside a read, so this call is what fills in the reason
    // checked below.
    Read(*ws, error);
    EXPECT_EQ(error, websocket::error::closed);
    EXPECT_EQ(ws->reason().code, 4001);
}

TEST_F(SocketEndpointTest, DropCutsTheConnectionWithoutACloseFrame) {
    beast::error_code error;
    auto ws = Open(Login(), error);
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(Post("/__control/drop").result_int(), 200);
    Read(*ws, error);
    // The connection may end in order or with a reset, and both count. A close frame would give
    // websocket::error::closed instead and fail here.
    EXPECT_TRUE(error == asio::error::eof || error == asio::error::connection_reset)
        << error.message();
    EXPECT_EQ(Post("/__control/push", "{}").result_int(), 409) << "a dropped client is gone";
}

TEST_F(SocketEndpointTest, StopsCleanlyWhileAClientIsConnected) {
    beast::error_code error;
    auto ws = Open(Login(), error);
    ASSERT_FALSE(error) << error.message();
    // The pushed message makes a full trip first, which proves that the server knows this client
    // before it is told to stop.
    ASSERT_EQ(Post("/__control/push", "{}").result_int(), 200);
    Read(*ws, error);
    ASSERT_FALSE(error) << error.message();
    server.Stop();  // fails the test when the server does not end cleanly
    Read(*ws, error);
    // Any error will do, because the test does not fix whether the server sends a close frame or
    // just cuts the connection.
    EXPECT_TRUE(error) << "the connection ends with the server";
}

}  // namespace

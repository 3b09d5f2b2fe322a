/*
 * Checks how WebSocketUrl::Parse splits an address into its parts, which texts it refuses, and how
 * an IP literal is told from a host name. The first two tests walk tables, and SCOPED_TRACE puts
 * the input of the current row into a failure message.
 */
#include <gtest/gtest.h>

#include "engine/ws/WebSocketUrl.h"

namespace {

using engine::ws::WebSocketUrl;

struct ParsedCase {
    const char* text;
    bool secure;
    const char* host;
    std::uint16_t port;
    const char* target;
    const char* hostHeader;
};

TEST(WebSocketUrlTest, TakesAddressesApart) {
    const ParsedCase cases[] = {
        {"ws://example.org", false, "example.org", 80, "/", "example.org"},
        {"wss://example.org", true, "example.org", 443, "/", "example.org"},
        {"WSS://Game.example:9000/sockets?authToken=a%2Bb", true, "Game.example", 9000,
         "/sockets?authToken=a%2Bb", "Game.example:9000"},
        {"ws://127.0.0.1:8080?x=1", false, "127.0.0.1", 8080, "/?x=1", "127.0.0.1:8080"},
        {"ws://[::1]:81/a/b", false, "::1", 81, "/a/b", "[::1]:81"},
        {"wss://host:443/p", true, "host", 443, "/p", "host"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto url = WebSocketUrl::Parse(c.text);
        // Ends the test on an empty result, because the checks below dereference it.
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->secure, c.secure);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->Target(), c.target);
        EXPECT_EQ(url->HostHeader(), c.hostHeader);
    }
}

TEST(WebSocketUrlTest, RefusesWhatIsNotAPlainWebSocketAddress) {
    // Port 0 and 65536 sit just outside the accepted range, and the row with a line break would
    // otherwise carry an extra header line into the request.
    const char* refused[] = {
        "",
        "http://example.org/",
        "ws:/example.org",
        "ws://",
        "ws://:80/",
        "ws://example.org:/",
        "ws://example.org:0/",
        "ws://example.org:65536/",
        "ws://example.org:80a/",
        "ws://user:secret@example.org/",
        "ws://example.org/#part",
        "ws://example.org/a b",
        "ws://example.org/?q=1\r\nX-Injected: 1",
        "ws://[::1/",
        "ws://[not-an-address]/",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(WebSocketUrl::Parse(text).has_value());
    }
}

TEST(WebSocketUrlTest, KnowsAddressLiteralsFromHostNames) {
    EXPECT_TRUE(WebSocketUrl::Parse("ws://127.0.0.1/")->HostIsIpAddress());
    EXPECT_TRUE(WebSocketUrl::Parse("ws://[::1]/")->HostIsIpAddress());
    EXPECT_FALSE(WebSocketUrl::Parse("ws://localhost/")->HostIsIpAddress());
}

}  // namespace

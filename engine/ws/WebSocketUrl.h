#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::ws {

// A ws:// or wss:// address taken apart for connecting.
struct WebSocketUrl {
    bool secure = false;
    std::string host;        // without the brackets of an IPv6 literal
    std::uint16_t port = 0;  // the scheme's default when the address names none
    std::string path;        // "/" when the address has none
    std::string query;       // without the "?"; may carry credentials

    // Accepts "ws://" and "wss://" (any letter case) with a host, an optional port, path and
    // query. Refuses anything else: other schemes, user information, fragments, white space
    // and control characters.
    static std::optional<WebSocketUrl> Parse(std::string_view text);

    bool HostIsIpAddress() const;
    // The Host header: the host, with ":" + port when the port is not the scheme's default.
    std::string HostHeader() const;
    // The request target: path, then "?" + query when there is one.
    std::string Target() const;
};

}  // namespace engine::ws

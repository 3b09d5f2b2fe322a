/*
 * Splits a WebSocket address into its parts and puts them together again for the opening request.
 * Parse works from left to right on views of the text: scheme, then authority, then path and
 * query, and gives nothing at the first part that does not fit. A parsed address has a host, a
 * port other than 0 and a path starting with "/", which HostHeader and Target build on.
 */
#include "engine/ws/WebSocketUrl.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine::ws {
namespace {

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool HasWhiteSpaceOrControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Unsigned, because a negative char from a UTF-8 byte would count as below 0x20.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

std::optional<std::uint16_t> ParsePort(std::string_view digits) {
    // Five digits at most keep the value within 99999, so it cannot overflow; "00080" still reads
    // as 80.
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    unsigned value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check refuses trailing characters: "80a" stops at the "a".
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    if (value == 0 || value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

std::uint16_t DefaultPort(bool secure) {
    return secure ? 443 : 80;
}

bool IsIpV6(const std::string& host) {
    unsigned char address[16];
    return inet_pton(AF_INET6, host.c_str(), address) == 1;
}

}  // namespace

std::optional<WebSocketUrl> WebSocketUrl::Parse(std::string_view text) {
    // Checked over the whole text first, so no line break can reach the request through the host,
    // path or query.
    if (HasWhiteSpaceOrControl(text) || text.find('#') != std::string_view::npos)
        return std::nullopt;
    WebSocketUrl url;
    if (StartsWithIgnoreCase(text, "wss://")) {
        url.secure = true;
        text.remove_prefix(6);
    } else if (StartsWithIgnoreCase(text, "ws://")) {
        text.remove_prefix(5);
    } else {
        return std::nullopt;
    }

    size_t authorityEnd = text.find_first_of("/?");
    std::string_view authority = text.substr(0, authorityEnd);
    std::string_view rest =
        authorityEnd == std::string_view::npos ? std::string_view{} : text.substr(authorityEnd);
    if (authority.find('@') != std::string_view::npos) return std::nullopt;

    // Stays empty only when no port is named, since a bare "host:" is refused below.
    std::string_view portText;
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        url.host = std::string(authority.substr(1, close - 1));
        if (!IsIpV6(url.host)) return std::nullopt;
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            portText = after.substr(1);
            if (portText.empty()) return std::nullopt;
        }
    } else {
        // An IPv6 address needs brackets: "fe80::1" splits into host "fe80" and port text ":1",
        // which ParsePort refuses.
        size_t colon = authority.find(':');
        url.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) {
            portText = authority.substr(colon + 1);
            if (portText.empty()) return std::nullopt;
        }
    }
    if (url.host.empty()) return std::nullopt;
    url.port = DefaultPort(url.secure);
    if (!portText.empty()) {
        auto port = ParsePort(portText);
        if (!port) return std::nullopt;
        url.port = *port;
    }

    // Only the first "?" splits: "/a?b?c" gives query "b?c".
    size_t queryStart = rest.find('?');
    std::string_view path = rest.substr(0, queryStart);
    url.path = path.empty() ? std::string_view("/") : path;
    if (queryStart != std::string_view::npos) url.query = std::string(rest.substr(queryStart + 1));
    return url;
}

bool WebSocketUrl::HostIsIpAddress() const {
    unsigned char address[16];
    return inet_pton(AF_INET, host.c_str(), address) == 1 || IsIpV6(host);
}

std::string WebSocketUrl::HostHeader() const {
    // The brackets that Parse removed come back, so that the address's colons stay apart from the
    // port's: "::1" with port 8080 gives "[::1]:8080".
    std::string header = IsIpV6(host) ? "[" + host + "]" : host;
    if (port != DefaultPort(secure)) header.append(":").append(std::to_string(port));
    return header;
}

std::string WebSocketUrl::Target() const {
    return query.empty() ? path : path + "?" + query;
}

}  // namespace engine::ws

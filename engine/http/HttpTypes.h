#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

// The largest reply body a request takes by default, and the one for a picture download.
// A longer body fails the request.
inline constexpr std::size_t kMaxReplyBytes = 8 * 1024 * 1024;
inline constexpr std::size_t kMaxPictureReplyBytes = 4 * 1024 * 1024;
// The largest head of a response (its status line, header lines and the blank line after them);
// a longer one fails the request. Each response of a redirect has a head of its own.
inline constexpr std::size_t kMaxHeadBytes = 64 * 1024;

// Named text fields in the order they go on the wire; a name may repeat.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    // Escaped and appended to the URL after "?" (or "&" when the URL already has a query).
    HttpFields query;
    // POST only: the body, sent as application/x-www-form-urlencoded.
    HttpFields form;
    std::chrono::milliseconds connectTimeout{std::chrono::seconds(10)};
    // The whole request, connection and body included, ends failed after this time.
    std::chrono::milliseconds totalTimeout{std::chrono::seconds(30)};
    // A reply body longer than this fails the request.
    std::size_t maxBodyBytes = kMaxReplyBytes;
};

struct HttpResponse {
    // The final HTTP status; 0 when no response arrived.
    long status = 0;
    // The body as received (bytes for a picture).
    std::string body;
    // Why the request failed: the transport's error text, or "HTTP <status>" for an error status.
    // Empty on success.
    std::string error;
    // Header lines of the final response, in arrival order, names as the server wrote them.
    HttpFields headers;
    // The address the body came from, after redirects.
    std::string effectiveUrl;

    bool ok() const { return error.empty() && status < 400; }
    // The first header of that name, compared without regard to case.
    std::optional<std::string_view> Header(std::string_view name) const;
};

// The error of a request whose reply body was longer than `limit`.
std::string ReplyTooLongError(std::size_t limit);

using HttpRequestId = std::uint64_t;
using HttpCallback = std::function<void(HttpResponse)>;

}  // namespace engine

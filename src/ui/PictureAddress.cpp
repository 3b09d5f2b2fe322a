/*
 * Decides by scheme and host whether a picture address may be fetched. Parse cuts both out in
 * lower case, for the asked address and for each configured one, so the two are compared in the
 * same form.
 */
#include "ui/PictureAddress.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/TextCase.h"

namespace {

struct Address {
    std::string scheme;  // lower case
    std::string host;    // lower case, without user information and port
};

// The scheme and host of "scheme://[user@]host[:port][/...]"; none without them.
std::optional<Address> Parse(std::string_view url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    std::string_view authority = url.substr(colon + 3);
    // A backslash ends the host part too, like a slash.
    authority = authority.substr(0, authority.find_first_of("/?#\\"));
    // The last '@' counts, so "a@b@Pics:80" gives the host "pics".
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    std::string_view host = authority;
    // A bracketed IPv6 host contains colons, so it is cut at its bracket and not at the first
    // colon.
    if (host.starts_with('[')) {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = host.substr(0, close + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) return std::nullopt;
    return Address{LowerAscii(url.substr(0, colon)), LowerAscii(host)};
}

}  // namespace

bool IsAllowedPictureAddress(std::string_view url, const config::Urls* configured) {
    const auto address = Parse(url);
    if (!address) return false;
    if (address->scheme == "https") return true;
    // Without a configuration plain HTTP has no host to match and is refused.
    if (address->scheme != "http" || !configured) return false;
    return std::any_of(configured->urls.begin(), configured->urls.end(),
                       [&](const config::Urls::Url& entry) {
                           if (entry.type == "i18n") return false;
                           const auto base = Parse(entry.path);
                           return base && base->host == address->host;
                       });
}

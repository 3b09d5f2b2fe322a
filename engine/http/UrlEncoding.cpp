/*
 * Turns request fields into URL text and trims URLs for the log. EncodeFields passes each name and
 * value through UrlEscape, and RequestUrl puts the result into the URL, whose own text is not
 * escaped again.
 */
#include "engine/http/UrlEncoding.h"

namespace engine {
namespace {

// ASCII ranges, not the locale's classification: escaping is culture-invariant.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string UrlEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            // The high four bits come first: a space, 0x20, becomes %20. The unsigned cast keeps
            // bytes above 0x7F from giving a negative index.
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string EncodeFields(const HttpFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each field adds at least "=", so out is empty only before the first one.
        if (!out.empty()) out += '&';
        out += UrlEscape(name);
        out += '=';
        out += UrlEscape(value);
    }
    return out;
}

std::string RequestUrl(const HttpRequest& request) {
    if (request.query.empty()) return request.url;
    std::string url = request.url;
    // A fragment never goes to the server; the query belongs before it.
    std::string fragment;
    if (auto hash = url.find('#'); hash != std::string::npos) {
        fragment = url.substr(hash);
        url.erase(hash);
    }
    // With the fragment cut off, a "?" inside it is not taken for a query. "a" gets "?", "a?x=1"
    // gets "&", and "a?" gets nothing.
    if (url.find('?') == std::string::npos)
        url += '?';
    else if (url.back() != '?' && url.back() != '&')
        url += '&';
    url += EncodeFields(request.query);
    return url + fragment;
}

std::string UrlForLog(std::string_view url) {
    std::string_view rest = url;
    std::string out;
    if (auto scheme = rest.find("://"); scheme != std::string_view::npos) {
        out.append(rest.substr(0, scheme + 3));
        rest.remove_prefix(scheme + 3);
        auto authorityEnd = rest.find_first_of("/?#");
        std::string_view authority = rest.substr(0, authorityEnd);
        // User name and password end at the last "@" before the path, so "u:p@q@host/x" leaves
        // "host/x".
        if (auto at = authority.rfind('@'); at != std::string_view::npos) {
            rest.remove_prefix(at + 1);
        }
    }
    // Query and fragment are dropped; without either, find_first_of gives npos and the whole rest
    // is kept.
    out.append(rest.substr(0, rest.find_first_of("?#")));
    return out;
}

std::string_view MethodName(HttpMethod method) {
    return method == HttpMethod::Post ? "POST" : "GET";
}

}  // namespace engine

/*
 * Turns request targets and form bodies into the decoded fields that the handlers look up by name.
 * SplitTarget cuts off the query, ParseQuery divides it into pairs and decodes both sides with
 * PercentDecode, and FieldValue searches the result. Nothing is kept between calls.
 */
#include "tools/devserver/Query.h"

namespace devserver {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Each digit is read only if it lies inside the text, so "%4" at the end counts as
            // malformed.
            int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
            int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            // Skips the two digits; the loop's own step passes the "%". "%41" gives 4 * 16 + 1 =
            // 65, an "A".
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

Fields ParseQuery(std::string_view query) {
    Fields fields;
    while (!query.empty()) {
        size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        // Moves on before the empty test, so that "a=1&&b=2" cannot stall the loop.
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (pair.empty()) continue;
        size_t eq = pair.find('=');
        auto name = PercentDecode(pair.substr(0, eq), true);
        // Decoding follows the split, so an encoded "%26" stays inside its value. A name without
        // "=" gets an empty value.
        auto value = PercentDecode(
            eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1), true);
        if (name && value) fields.emplace_back(std::move(*name), std::move(*value));
    }
    return fields;
}

std::optional<std::string> FieldValue(const Fields& fields, std::string_view name) {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return std::nullopt;
}

std::pair<std::string_view, std::string_view> SplitTarget(std::string_view target) {
    size_t q = target.find('?');
    if (q == std::string_view::npos) return {target, {}};
    return {target.substr(0, q), target.substr(q + 1)};
}

}  // namespace devserver

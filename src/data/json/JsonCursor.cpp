/*
 * Backs the cursor's walk over a scanned document: it checks a number's grammar while computing
 * its value, unescapes strings, cuts text by characters and steps over whole containers. Malformed
 * input leaves through the exception Fail throws, except in ScanNumber, which answers with flags.
 * SkipContainer and Skip call each other, so nesting becomes call depth, which Enter bounds.
 */
#include "data/json/JsonCursor.h"

#include <limits>

#include "data/json/JsonDocument.h"

namespace core::json::detail {

void Fail(ReadErrorKind kind) {
    throw ReadFailure{kind, {}};
}

NumberText ScanNumber(const char* at, const char* end) {
    NumberText number;
    const bool negative = at < end && *at == '-';
    if (negative) ++at;
    if (at == end || !IsDigit(*at)) return number;
    std::uint64_t magnitude = 0;
    bool overflow = false;
    // A leading zero stands alone: for "012" the scan stops at the 1, so `valid` stays false.
    if (*at == '0') {
        ++at;
    } else {
        for (; at < end && IsDigit(*at); ++at) {
            const auto digit = static_cast<std::uint64_t>(*at - '0');
            // Tested before multiplying, as unsigned arithmetic wraps silently; scanning goes on
            // because an oversized number is still valid JSON.
            overflow |= magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10;
            magnitude = magnitude * 10 + digit;
        }
    }
    number.whole = true;
    if (at < end && *at == '.') {
        number.whole = false;
        if (++at == end || !IsDigit(*at)) return number;
        while (at < end && IsDigit(*at)) ++at;
    }
    if (at < end && (*at == 'e' || *at == 'E')) {
        number.whole = false;
        if (++at < end && (*at == '+' || *at == '-')) ++at;
        if (at == end || !IsDigit(*at)) return number;
        while (at < end && IsDigit(*at)) ++at;
    }
    number.valid = at == end;
    if (!number.valid || !number.whole || overflow) return number;
    constexpr auto kMostPositive =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (magnitude > kMostPositive + (negative ? 1 : 0)) return number;
    number.fits = true;
    // Negated while unsigned: the magnitude of -9223372036854775808 has no positive int64 form.
    number.value =
        negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return number;
}

void AppendUnescaped(std::string_view raw, std::string& out) {
    if (!HoldsEscape(raw.data(), raw.size())) {
        out.append(raw);
    } else if (!detail::Unescape(raw.data(), raw.size(), out)) {
        Fail(ReadErrorKind::NotJson);
    }
}

void CutToLetters(std::string& text, std::size_t letters) {
    // A text has no more characters than bytes; past that, the cut falls before the first byte
    // of the character after the last one kept (continuation bytes are 10xxxxxx).
    if (text.size() <= letters) return;
    // Cutting "aéb" (4 bytes) to 2 letters passes over the second byte of "é" and cuts at byte 3.
    std::size_t seen = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
        if (seen == letters) {
            text.resize(at);
            return;
        }
        ++seen;
    }
}

void Cursor::SkipContainer() {
    const char close = Char() == '{' ? '}' : ']';
    Enter();
    // Empty containers end here, so the loop can demand a member after each comma and refuse
    // "[1,]".
    if (Char() == close) {
        ++token;
    } else {
        do {
            if (close == '}') {
                if (Char() != '"') Fail(ReadErrorKind::NotJson);
                SkipString();
                Expect(':');
            }
            Skip();
        } while (NextMember(close));
    }
    // The closing bracket is already passed; only Enter's depth is left to undo.
    --depth;
}

}  // namespace core::json::detail

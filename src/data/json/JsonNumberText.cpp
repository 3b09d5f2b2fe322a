/*
 * Checks number text in one forward pass without computing its value: one index moves past sign,
 * integer part, fraction and exponent in turn.
 */
#include "data/json/JsonNumberText.h"

#include <cstddef>

namespace core::json {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Moves past a run of digits; false when there is none.
bool SkipDigits(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at > start;
}

}  // namespace

bool IsJsonNumber(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') ++at;
    // A leading zero is the whole integer part, so "012" stops at index 1 and fails the size check
    // at the end.
    if (at < text.size() && text[at] == '0') {
        ++at;
    } else if (!SkipDigits(text, at)) {
        return false;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (!SkipDigits(text, at)) return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (!SkipDigits(text, at)) return false;
    }
    // Anything left over, even a trailing blank, makes the text no number.
    return at == text.size();
}

}  // namespace core::json

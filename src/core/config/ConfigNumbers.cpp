/*
 * Turns attribute text into numbers by fixed rules that take no account of the locale. Both
 * readers trim blanks, take off one sign and check the characters themselves before converting,
 * and text that breaks the rules gives no value.
 */
#include "core/config/ConfigNumbers.h"

#include <charconv>
#include <string>

namespace config {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Takes a leading "+" or "-" off the text; true for "-".
bool TakeSign(std::string_view& text) {
    if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

// Appends the digits of a whole part, which may be written in groups of three after a first
// group of one to three digits ("1,000,000"); false for anything else.
bool ReadGroupedDigits(std::string_view whole, std::string& digits) {
    const bool grouped = whole.find(',') != std::string_view::npos;
    std::size_t groupSize = 0;
    bool firstGroup = true;
    for (char c : whole) {
        if (IsDigit(c)) {
            // Digits are added before the grouping is known to be right, so after a false result
            // `digits` holds a partial number to discard.
            digits += c;
            ++groupSize;
        } else if (c != ',' || groupSize == 0 || groupSize > 3 || (!firstGroup && groupSize != 3)) {
            return false;
        } else {
            firstGroup = false;
            groupSize = 0;
        }
    }
    // No comma closes the last group, so its length is checked here: "1,00" ends on a group of 2
    // and fails, while "1000" has no groups and passes.
    return !grouped || groupSize == 3;
}

}  // namespace

std::optional<std::int32_t> ReadInt32(std::string_view text) {
    text = Trim(text);
    const bool negative = TakeSign(text);
    if (text.empty()) return std::nullopt;
    // from_chars would accept a minus of its own, so "--5" must be stopped here or it would read
    // as 5.
    for (char c : text)
        if (!IsDigit(c)) return std::nullopt;
    std::int64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // The 64-bit magnitude leaves room for -2147483648, whose positive half, 2147483648, does not
    // fit in 32 bits.
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<Decimal> ReadDecimal(std::string_view text) {
    text = Trim(text);
    const bool negative = TakeSign(text);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);

    // The canonical form that Decimal reads: sign, digits, "." and digits.
    std::string plain = negative ? "-" : "";
    if (!ReadGroupedDigits(whole, plain)) return std::nullopt;
    for (char c : fraction)
        if (!IsDigit(c)) return std::nullopt;
    // A lone "." or a lone sign has no digits and is refused; ".5" goes on as "0.5" and "5." as
    // "5".
    if (whole.empty() && fraction.empty()) return std::nullopt;
    if (whole.empty()) plain += '0';
    if (!fraction.empty()) {
        plain += '.';
        plain += fraction;
    }
    return Decimal::TryParse(plain);
}

}  // namespace config

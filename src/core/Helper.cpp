/*
 * Formats amounts by working on their digit text, never on a number, so length cannot overflow
 * anything and shortening truncates instead of rounding. Two separate formatters share the suffix
 * list: the mode formatter in the first ConvertMoney, and LimitFormat, which the other money
 * methods wrap. Both count an index up by one for each group of three digits they drop and turn it
 * into a suffix at the end through Suffix. Names are cut by counting UTF-8 characters, and cards
 * are translated through two fixed tables.
 */
#include "core/Helper.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/TextCase.h"
#include "engine/log/Log.h"

namespace {

bool IsAmountText(std::string_view text) {
    // The empty text needs its own test because all_of is true for an empty range. Signs, points
    // and blanks fail, while leading zeros as in "007" pass.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void LogNotAnAmount(std::string_view method, std::string_view text) {
    engine::Log::Warning(std::string(method) + ": not a whole chip amount: \"" +
                         std::string(text) + "\"");
}

// 1234567 gives 1,234,567.
std::string Grouped(std::string_view digits) {
    std::string text;
    text.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the number of digits from it to the end is a multiple
        // of three: for 1234567 at i = 1 (6 left) and i = 4 (3 left). The test i > 0 keeps 123456
        // from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

// Meant for decimals only, where "050" and "05" are equal; on whole digits it would change the
// value. "000" becomes empty, and the result is a view into the caller's text.
std::string_view WithoutTrailingZeros(std::string_view digits) {
    while (!digits.empty() && digits.back() == '0') digits.remove_suffix(1);
    return digits;
}

// The length of the first group of digits of an amount of `digits` digits: 1 to 3.
std::size_t LeadingGroupLength(std::size_t digits) {
    return digits % 3 == 0 ? 3 : digits % 3;
}

bool IsUtf8Continuation(char c) {
    // Bytes of the form 10xxxxxx continue a character, so counting the other bytes counts code
    // points.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte length of the first `count` characters of text (all of it when shorter).
std::size_t ByteLengthOfCharacters(std::string_view text, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsUtf8Continuation(text[i])) continue;
        // Tested before counting, at the first byte of a character, so the cut never splits one:
        // for "é1" and a count of 1 it returns 2, the byte where "1" begins.
        if (characters == count) return i;
        ++characters;
    }
    return text.size();
}

constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kRanks = {{
    {"TWO", "2"},
    {"THREE", "3"},
    {"FOUR", "4"},
    {"FIVE", "5"},
    {"SIX", "6"},
    {"SEVEN", "7"},
    {"EIGHT", "8"},
    {"NINE", "9"},
    {"TEN", "10"},
    {"JACK", "J"},
    {"QUEEN", "Q"},
    {"KING", "K"},
    {"ACE", "A"},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kSuits = {{
    {"CLUBS", "\xE2\x99\xA3"},     // U+2663
    {"SPADES", "\xE2\x99\xA0"},    // U+2660
    {"DIAMONDS", "\xE2\x99\xA6"},  // U+2666
    {"HEARTS", "\xE2\x99\xA5"},    // U+2665
}};

template <std::size_t N>
std::optional<std::string_view> Lookup(
    const std::array<std::pair<std::string_view, std::string_view>, N>& table,
    std::string_view key) {
    // Names must match exactly, including upper case. The returned view points at a string
    // literal, so it outlives the call.
    for (const auto& [name, symbol] : table) {
        if (name == key) return symbol;
    }
    return std::nullopt;
}

}  // namespace

// A limit formatter result; `leadingGroupOnly` tells that it is the amount's leading group of
// digits followed by its suffix (the form that SmallMoney refines).
struct Helper::Shortened {
    std::string text;
    bool leadingGroupOnly = false;
};

std::optional<std::vector<std::string>> Helper::BuildConvertDataKeys(std::string_view postfixes) {
    if (postfixes.find('/') == std::string_view::npos) return std::nullopt;
    std::vector<std::string> keys;
    // Gives the plain units an entry of their own; without it, as in "K/M", K would be entry 0.
    // front() is valid because a "/" was found.
    if (postfixes.front() == '/') keys.emplace_back(" ");
    std::size_t start = 0;
    while (start <= postfixes.size()) {
        std::size_t end = postfixes.find('/', start);
        if (end == std::string_view::npos) end = postfixes.size();
        // Empty pieces are skipped and take up no index: "K//M" gives K and M as neighbours, and a
        // "/" at the end adds nothing.
        if (end > start) keys.emplace_back(postfixes.substr(start, end - start));
        start = end + 1;
    }
    return keys;
}

std::optional<std::string_view> Helper::Suffix(int index) const {
    // Callers rely on an index outside the list giving none: ConvertMoney uses -1 for "no suffix",
    // and LimitFormat detects an amount too large for the list.
    if (index < 0 || static_cast<std::size_t>(index) >= convertDataKeys.size()) return std::nullopt;
    return convertDataKeys[static_cast<std::size_t>(index)];
}

std::string Helper::ConvertMoney(std::string_view valStr, MoneyDisplayMode mode, int fdigits,
                                 std::optional<std::string_view> space,
                                 std::span<const std::string> /*plist*/) const {
    if (!IsAmountText(valStr)) {
        LogNotAnAmount("ConvertMoney", valStr);
        return std::string(valStr);
    }
    const bool isLong = mode == MoneyDisplayMode::MODE_LONG;
    const std::string_view blank = space.value_or(isLong ? " " : "");
    const int lastIndex = static_cast<int>(convertDataKeys.size()) - 1;
    // Counts the suffix as one more character of width. With " " as entry 0, four digits already
    // reach the 5 that the loop below asks for, so 1000 can become 1K.
    const auto hasSuffixMark = [&](int index) {
        const auto suffix = Suffix(index);
        return suffix && !suffix->empty() ? 1u : 0u;
    };

    std::string_view digits = valStr;
    std::string_view fraction;
    int index = -1;
    if (mode != MoneyDisplayMode::MODE_NUMBER) {
        index = 0;
        const bool cut = mode == MoneyDisplayMode::MODE_SHORT_CUT;
        // In MODE_SHORT 1250000 loses one group and stops at 1250, since that does not end in 000.
        // MODE_SHORT_CUT goes on: 1234567 becomes 1234, then 1 with fraction 234. At least four
        // digits are present on each pass, so one always remains.
        while (digits.size() + hasSuffixMark(index) >= 5 && index < lastIndex &&
               (cut || digits.ends_with("000"))) {
            if (cut) fraction = digits.substr(digits.size() - 3);  // only the group removed last
            digits.remove_suffix(3);
            ++index;
        }
        // Zero is shown bare, without a suffix or a blank.
        if (digits == "0") index = -1;
        if ((mode == MoneyDisplayMode::MODE_FLOAT || isLong) &&
            (digits.size() == 4 || digits.size() == 5) && index < lastIndex) {
            const std::string_view lastThree = digits.substr(digits.size() - 3);
            const std::string_view kept = WithoutTrailingZeros(lastThree);
            // A zero at the end shows that the decimals come out shorter than the three digits
            // they replace: 1050 becomes 1.05 with the next suffix, while 1234 stays whole.
            if (kept.size() < lastThree.size()) {
                fraction = kept;
                digits.remove_suffix(3);
                ++index;
            }
        }
        if (cut) {
            if (fdigits <= 0) {
                fraction = {};
            } else if (fdigits <= 2) {
                fraction = fraction.substr(0, static_cast<std::size_t>(fdigits));
            }
            // Runs after the cut to fdigits, because the cut can expose a zero: 1203000 with
            // fdigits 2 has fraction 203, then 20, then 2, giving 1.2M.
            fraction = WithoutTrailingZeros(fraction);
        }
    }

    std::string text = Grouped(digits);
    if (!fraction.empty()) {
        text += '.';
        text += fraction;
    }
    const auto suffix = Suffix(index);
    // Leaves before the blank is added, so a number without a suffix has no blank behind it.
    if (!suffix || suffix->empty()) return text;
    text += blank;
    text += isLong ? UpperAscii(*suffix) : std::string(*suffix);
    return text;
}

std::string Helper::ConvertMoney(const Decimal& money, int limit, bool point) const {
    // The sign is dropped here, so -1500 and 1500 give the same text.
    const Decimal magnitude = money.Abs();
    const Decimal whole = magnitude.Truncate();
    return LimitFormat(whole == magnitude ? whole.ToString() : magnitude.ToString(), limit, point)
        .text;
}

std::string Helper::ConvertMoney(std::string_view money, int limit, bool point) const {
    return LimitFormat(money, limit, point).text;
}

std::string Helper::ConvertToDecimalPrefixes(std::string_view money, int limit, bool point) const {
    return LimitFormat(money, limit, point).text;
}

std::string Helper::SmallMoney(std::string_view money, int limit, bool point) const {
    Shortened result = LimitFormat(money, limit, point);
    // An amount under four digits has no digit after its leading group. The explicit move avoids a
    // copy, since returning a member of a local does not move by itself.
    if (money.size() < 4 || !result.leadingGroupOnly) return std::move(result.text);
    const std::size_t position = LeadingGroupLength(money.size());
    const char digit = money[position];
    // LimitFormat strips leading zeros, so the text can be shorter than the leading group;
    // inserting past its end would throw.
    if (digit == '0' || position > result.text.size()) return std::move(result.text);
    result.text.insert(position, {'.', digit});
    return std::move(result.text);
}

// An amount whose short form would need a suffix past the end of the list is written in full
// with the plain-units suffix (grouped when a limit is given), so no digit is ever lost.
Helper::Shortened Helper::LimitFormat(std::string_view money, int limit, bool point) const {
    if (!IsAmountText(money)) {
        LogNotAnAmount("ConvertToDecimalPrefixes", money);
        return {std::string(money), false};
    }
    const std::size_t suffixCount = convertDataKeys.size();
    const std::size_t digitCount = money.size();
    const std::size_t leadLength = LeadingGroupLength(digitCount);
    const int groupCount = static_cast<int>((digitCount - leadLength) / 3);
    const auto inFull = [&] {
        return Shortened{std::string(money) + std::string(Suffix(0).value_or("")), false};
    };
    // Only a rough test: with four suffixes 13 digits pass (4 >= 4) although they need entry 4, so
    // the Suffix lookups below still decide.
    const bool fitsTheList = suffixCount > 0 && suffixCount >= digitCount / 3;

    if (limit <= 0) {
        if (!fitsTheList || digitCount < 4) return inFull();
        const auto suffix = Suffix(groupCount);
        if (!suffix) return inFull();
        std::string text(money.substr(0, leadLength));
        const std::string_view decimals = WithoutTrailingZeros(money.substr(leadLength, 3));
        if (!decimals.empty()) {
            text += ',';  // the decimal mark of this short form
            text += decimals;
        }
        return {text + std::string(*suffix), decimals.empty()};
    }

    std::string_view kept = money;
    int index = 0;
    bool leadingGroupOnly = false;
    const auto limitDigits = static_cast<std::size_t>(limit);
    if (fitsTheList && digitCount > limitDigits) {
        index = groupCount;
        std::size_t keep = leadLength;
        if (leadLength < limitDigits) {
            // Keeps as many whole groups as the limit allows: 1234567 with limit 4 keeps 1234 and
            // lowers the index from 2 to 1, giving 1,234K. A leading group longer than the limit
            // is kept whole.
            const std::size_t extraGroups = (limitDigits - leadLength) / 3;
            keep += 3 * extraGroups;
            index -= static_cast<int>(extraGroups);
        }
        kept = money.substr(0, keep);
        leadingGroupOnly = keep == leadLength;
    }
    if (kept.size() > 3) {
        const std::size_t mostRemovals = kept.size() / 3;
        for (std::size_t removed = 0;
             removed < mostRemovals && kept.size() > 3 && kept.ends_with("000"); ++removed) {
            kept.remove_suffix(3);
            ++index;
        }
    }
    const std::size_t firstSignificant = kept.find_first_not_of('0');
    std::string text = firstSignificant == std::string_view::npos
                           ? std::string()
                           : Grouped(kept.substr(firstSignificant));
    // The loop above removed any 000 ending, so at most two zeros are left to drop. 1,500 at index
    // 1 becomes 1,5, then 1.5 at index 2.
    if (point && text.size() > 3 && text.back() == '0') {
        text.pop_back();
        if (text.back() == '0') text.pop_back();
        ++index;
        const std::size_t comma = text.rfind(',');
        if (comma != std::string::npos) text[comma] = '.';
    }
    const auto suffix = Suffix(index);
    // Starts again from money because the text has already lost digits.
    if (!suffix) return {Grouped(money) + std::string(Suffix(0).value_or("")), false};
    return {text + std::string(*suffix), leadingGroupOnly};
}

std::string Helper::ConvertPlayerName(std::string_view name, int length) {
    const auto limit = static_cast<std::size_t>(std::max(length, 0));
    if (ByteLengthOfCharacters(name, limit) == name.size()) return std::string(name);
    const std::size_t blank = name.find(' ');
    if (blank != std::string_view::npos) {
        const std::size_t blankCharacter = static_cast<std::size_t>(
            std::count_if(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(blank),
                          [](char c) { return !IsUtf8Continuation(c); }));
        // The position is counted in characters, the blank included: "John Smith" with length 6
        // gives "John ", with length 4 "John". A blank at the very start does not count as ending
        // a word.
        if (blankCharacter >= 1 && blankCharacter + 1 <= limit)
            return std::string(name.substr(0, blank + 1));
    }
    return std::string(name.substr(0, ByteLengthOfCharacters(name, limit)));
}

std::string Helper::ConvertCardsNameToSymbol(std::string_view card) {
    const std::size_t underscore = card.find('_');
    const std::string_view rankName = card.substr(0, underscore);
    // Without an underscore, npos + 1 would wrap to 0 and the whole text would be taken as the
    // suit too.
    const std::string_view suitName =
        underscore == std::string_view::npos ? std::string_view() : card.substr(underscore + 1);
    std::string symbol;
    if (const auto rank = Lookup(kRanks, rankName)) {
        symbol += *rank;
    } else {
        engine::Log::Error("Error " + std::string(rankName));
    }
    if (const auto suit = Lookup(kSuits, suitName)) {
        symbol += *suit;
    } else {
        engine::Log::Error("Error " + std::string(suitName));
    }
    return symbol;
}

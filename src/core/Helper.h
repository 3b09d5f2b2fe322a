#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/Decimal.h"

// How the mode formatter shortens a chip amount.
enum class MoneyDisplayMode : std::int32_t {
    MODE_SHORT = 0,      // shorten by whole thousands only: 1K, 1,250K
    MODE_FLOAT = 1,      // also 4 or 5 digits when no digit is lost: 1.05K, 1,234
    MODE_LONG = 2,       // as MODE_FLOAT, with a blank before an upper-cased suffix: 1.05 K
    MODE_SHORT_CUT = 3,  // always shorten, keeping up to fdigits decimals: 1.2M
    MODE_NUMBER = 4,     // all digits, grouped, no suffix: 1,250,000
    MODE_POSTFIX = 5,    // formatted as MODE_SHORT
};

// Turns chip amounts, player names and card texts into what the screens show. Amount texts are
// whole, non-negative numbers of chips written as plain digits; any other text is logged and
// returned unchanged. The formatters read only their arguments and the suffix list.
class Helper {
  public:
    // The money suffixes: entry i is the suffix of an amount counted in units of 1000^i (entry 0
    // is that of plain units). Empty until the configuration provides it; with an empty list
    // amounts are written in full digits.
    std::vector<std::string> convertDataKeys;

    // The suffix list described by the configuration's money suffix text: the pieces between "/"
    // signs, in order, after a single blank " " when the text begins with "/" ("/K/M/B" gives
    // " ", "K", "M", "B"). None when the text is empty or holds no "/": the list stays as it is.
    static std::optional<std::vector<std::string>> BuildConvertDataKeys(std::string_view postfixes);

    // The mode formatter. `space` goes between number and suffix; none means " " in MODE_LONG
    // and "" in the other modes. `plist` is accepted for callers that pass one and not read.
    std::string ConvertMoney(std::string_view valStr, MoneyDisplayMode mode, int fdigits,
                             std::optional<std::string_view> space = std::nullopt,
                             std::span<const std::string> plist = {}) const;

    // The limit formatter applied to the absolute value of money (a whole value is written
    // without its scale: 1500.0 is formatted as 1500).
    std::string ConvertMoney(const Decimal& money, int limit, bool point) const;
    // The limit formatter applied to an amount text.
    std::string ConvertMoney(std::string_view money, int limit, bool point) const;
    // The limit formatter. With limit 0 or less: the leading group of digits, then "," and up
    // to three further digits without trailing zeros, then the suffix (1500000 gives "1,5M").
    // With a positive limit: up to `limit` digits, grouped with ","; with `point`, trailing
    // zeros become a shift to the next suffix and the last "," a "." (1500000 gives "1.5M").
    std::string ConvertToDecimalPrefixes(std::string_view money, int limit, bool point) const;
    // The limit formatter's result with the first digit after the leading group added after a
    // "." when that digit is not 0 (1234567 with limit 2 and point gives "1.2M").
    std::string SmallMoney(std::string_view money, int limit, bool point) const;

    // The name cut to at most `length` characters (UTF-8 code points): to its first word and
    // the blank after it when that fits, else to its first `length` characters. No ellipsis.
    static std::string ConvertPlayerName(std::string_view name, int length);

    // "TEN_HEARTS" gives "10♥", "ACE_SPADES" "A♠". An unknown rank or suit is logged and
    // left out of the result.
    static std::string ConvertCardsNameToSymbol(std::string_view card);

  private:
    struct Shortened;
    Shortened LimitFormat(std::string_view money, int limit, bool point) const;
    std::optional<std::string_view> Suffix(int index) const;
};

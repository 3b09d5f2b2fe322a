#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "data/Decimal.h"

// Numbers as the configuration file writes them, whatever the device's locale.
namespace config {

// Decimal digits with an optional leading sign; blanks around them are allowed. None when the
// text is empty, not such a number or outside the 32-bit range.
std::optional<std::int32_t> ReadInt32(std::string_view text);

// As ReadInt32, plus an optional fraction after "." and "," separators between groups of three
// digits of the whole part ("1,000.50"; the first group has one to three). The written scale is
// kept. No exponent.
std::optional<Decimal> ReadDecimal(std::string_view text);

}  // namespace config

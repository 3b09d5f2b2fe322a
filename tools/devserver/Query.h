#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/devserver/Exchange.h"

namespace devserver {

// Percent-decodes text; "+" reads as a blank when `plusIsSpace` (query strings and form bodies).
// Gives nothing for a malformed escape.
std::optional<std::string> PercentDecode(std::string_view text, bool plusIsSpace);

// The name/value pairs of "a=1&b=2", decoded, in order. Malformed pairs are skipped.
Fields ParseQuery(std::string_view query);

// The first value of that name, if any.
std::optional<std::string> FieldValue(const Fields& fields, std::string_view name);

// Splits a request target into its path and its query (without the "?").
std::pair<std::string_view, std::string_view> SplitTarget(std::string_view target);

}  // namespace devserver

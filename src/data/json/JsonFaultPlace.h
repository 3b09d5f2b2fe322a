#pragma once

#include <string_view>

#include "data/json/ReadResult.h"

namespace core::json::detail {

// The error for a document that the parser refused as `kind` (NotJson or TooDeep), with the path
// to the first value found broken ("events[2].data.amount") or holding nesting too deep; the kind
// as given and no path when the fault lies outside every value (a missing comma, trailing text).
ReadError LocateFault(std::string_view text, ReadErrorKind kind);

}  // namespace core::json::detail

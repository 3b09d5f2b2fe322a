#pragma once

#include <stdexcept>

namespace config {

// A configuration or feed-text document that is well-formed XML but cannot be taken as it stands
// (a number that does not read, a repeated key, a missing "urls" group).
class ConfigParseError : public std::runtime_error {
  public:
    using runtime_error::runtime_error;
};

}  // namespace config

#pragma once

#include <pugixml.hpp>

#include "core/config/ConfigParseError.h"
#include "core/config/PokerConfiguration.h"

namespace config {

// Builds the configuration from its document: the root element's children named like the
// groups (exactly, case-sensitively; a later element of the same name replaces an earlier one),
// others skipped. Throws ConfigParseError, naming the place at fault, for a present number
// attribute that is empty or does not read (except the server fields that skip empty values), a
// repeated "feeds" key, or a file without a "urls" group.
PokerConfiguration ParsePokerConfiguration(const pugi::xml_document& document);

}  // namespace config

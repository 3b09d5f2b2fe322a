#pragma once

#include <cstddef>
#include <pugixml.hpp>

#include "core/config/ConfigParseError.h"
#include "core/config/PokerConfiguration.h"

namespace config {

// The most entries that one group of the configuration takes (levels, gifts, servers, feeds...);
// the entries past it are left out with a log line. No configuration comes near it: it keeps what
// a document of DocumentLoader::kMaxDocumentBytes makes the client hold to a few megabytes a group.
inline constexpr std::size_t kMaxGroupEntries = 10'000;

// Builds the configuration from its document: the root element's children named like the
// groups (exactly, case-sensitively; a later element of the same name replaces an earlier one),
// others skipped. Throws ConfigParseError, naming the place at fault, for a present number
// attribute that is empty or does not read (except the server fields that skip empty values), a
// repeated "feeds" key, or a file without a "urls" group. A group's entries past kMaxGroupEntries
// are left out.
PokerConfiguration ParsePokerConfiguration(const pugi::xml_document& document);

}  // namespace config

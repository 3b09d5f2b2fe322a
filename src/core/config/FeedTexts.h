#pragma once

#include <pugixml.hpp>
#include <string>
#include <unordered_map>

#include "core/config/ConfigParseError.h"

namespace config {

// The two tables of the feed-text file: post templates by key ("feed-welcome-name" -> text) and
// number words (keys containing "number").
struct FeedTexts {
    std::unordered_map<std::string, std::string> feedDataList;
    std::unordered_map<std::string, std::string> convertDataList;
};

// For every child element of the root and every attribute of it: the attribute's value is a key,
// the element's whole text its value. Throws ConfigParseError for a key that appears twice.
FeedTexts ParseFeedTexts(const pugi::xml_document& document);

// Fetches the feed-text file at that address (DocumentLoader::GetXmlPokerFeed) and reads it;
// after a failure, logged, both tables are empty.
FeedTexts LoadFeedTexts(const std::string& feedAddress);

}  // namespace config

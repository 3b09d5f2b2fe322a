#pragma once

#include <cstddef>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

namespace config {

// The two tables of the feed-text file: post templates by key ("feed-welcome-name" -> text) and
// number words (keys containing "number").
struct FeedTexts {
    std::unordered_map<std::string, std::string> feedDataList;
    std::unordered_map<std::string, std::string> convertDataList;
};

// What the feed-text file may hold; an entry past a limit is left out with a log line.
inline constexpr std::size_t kMaxFeedEntries = 1024;
inline constexpr std::size_t kMaxFeedKeyBytes = 128;
inline constexpr std::size_t kMaxFeedTextBytes = 2048;

// The placeholders that the posts fill in; a template with any other "[word]" is left out.
inline constexpr std::string_view kFeedPlaceholders[] = {
    "[user]", "[my_rank]", "[friend_rank]", "[name]", "[level]", "[winner]", "[description]"};

// The first placeholder of a template ("[" lower-case letters or "_" "]") that the posts do not
// fill; empty when there is none.
std::string_view UnknownPlaceholder(std::string_view text);

// For every child element of the root and every attribute of it: the attribute's value is a key,
// the element's whole text its value. A key that stands twice keeps its first text; a template
// with an unknown placeholder, an empty or over-long key, an over-long text and the entries past
// the limit are left out. Each is logged and the rest is read.
FeedTexts ParseFeedTexts(const pugi::xml_document& document);

// Fetches the feed-text file at that address (DocumentLoader::GetXmlPokerFeed) and reads it;
// after a failed fetch or parse, logged, both tables are empty.
FeedTexts LoadFeedTexts(const std::string& feedAddress);

}  // namespace config

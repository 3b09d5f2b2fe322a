#include "core/config/FeedTexts.h"

#include <algorithm>

#include "core/DocumentLoader.h"
#include "engine/log/Log.h"

namespace config {

namespace {

// All text inside the element, its descendants' included, in document order.
void AppendText(const pugi::xml_node& node, std::string& out) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (child.type() == pugi::node_element)
            AppendText(child, out);
    }
}

bool PlaceholderLetter(char c) {
    return (c >= 'a' && c <= 'z') || c == '_';
}

// Why the entry is left out; empty when it is taken.
std::string Refusal(const std::string& key, const std::string& text, bool isTemplate) {
    if (key.empty()) return "an empty key";
    if (key.size() > kMaxFeedKeyBytes)
        return "a key longer than " + std::to_string(kMaxFeedKeyBytes) + " bytes";
    if (text.size() > kMaxFeedTextBytes)
        return "a text longer than " + std::to_string(kMaxFeedTextBytes) + " bytes";
    if (isTemplate) {
        if (const std::string_view unknown = UnknownPlaceholder(text); !unknown.empty())
            return "the unknown placeholder " + std::string(unknown);
    }
    return {};
}

}  // namespace

std::string_view UnknownPlaceholder(std::string_view text) {
    for (std::size_t open = text.find('['); open != std::string_view::npos;
         open = text.find('[', open + 1)) {
        std::size_t end = open + 1;
        while (end < text.size() && PlaceholderLetter(text[end])) ++end;
        if (end == open + 1 || end >= text.size() || text[end] != ']') continue;
        const std::string_view placeholder = text.substr(open, end + 1 - open);
        if (std::find(std::begin(kFeedPlaceholders), std::end(kFeedPlaceholders), placeholder) ==
            std::end(kFeedPlaceholders))
            return placeholder;
    }
    return {};
}

FeedTexts ParseFeedTexts(const pugi::xml_document& document) {
    FeedTexts texts;
    std::size_t entries = 0;
    for (const pugi::xml_node& element : document.document_element().children()) {
        if (element.type() != pugi::node_element) continue;
        std::string text;
        AppendText(element, text);
        for (const pugi::xml_attribute& attribute : element.attributes()) {
            if (entries == kMaxFeedEntries) {
                engine::Log::Warning("feed texts past " + std::to_string(kMaxFeedEntries) +
                                     " entries are left out");
                return texts;
            }
            const std::string key = attribute.value();
            const bool isNumber = key.find("number") != std::string::npos;
            if (const std::string refusal = Refusal(key, text, !isNumber); !refusal.empty()) {
                engine::Log::Warning("feed text \"" + key.substr(0, kMaxFeedKeyBytes) +
                                     "\" left out: " + refusal);
                continue;
            }
            if (texts.feedDataList.count(key) || texts.convertDataList.count(key)) {
                engine::Log::Warning("repeated feed-text key \"" + key +
                                     "\": its first text is kept");
                continue;
            }
            (isNumber ? texts.convertDataList : texts.feedDataList).emplace(key, text);
            ++entries;
        }
    }
    return texts;
}

FeedTexts LoadFeedTexts(const std::string& feedAddress) {
    DocumentLoader* loader = DocumentLoader::Instance();
    auto document = loader ? loader->GetXmlPokerFeed(feedAddress) : nullptr;
    if (!document) return {};
    return ParseFeedTexts(*document);
}

}  // namespace config

/*
 * Turns the feed-text document into two lists of texts by key. Each child element of the root
 * gives one text, gathered from all its descendants, and each of its attribute values becomes a
 * key for that text. Refusal() checks every such pair; a refused or repeated one is logged and
 * left out while the others still load, so a bad entry does not fail the document.
 */
#include "core/config/FeedTexts.h"

#include <algorithm>

#include "core/DocumentLoader.h"
#include "engine/log/Log.h"

namespace config {

namespace {

// All text inside the element, its descendants' included, in document order. The walk goes down
// and back up the tree without a call per level, however deep the elements nest, and stops once
// the text is past kMaxFeedTextBytes, which leaves the entry out.
void AppendText(const pugi::xml_node& element, std::string& out) {
    pugi::xml_node node = element.first_child();
    // The size is tested between nodes, so the text may overshoot by one node. It is then longer
    // than the limit, which is how Refusal() recognises a text that was cut short.
    while (node && out.size() <= kMaxFeedTextBytes) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            out += node.value();
        if (node.type() == pugi::node_element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != element && !node.next_sibling()) node = node.parent();
        // The climb has come back to the starting element, so its content is done; going on would
        // read the texts of its siblings.
        if (node == element) break;
        node = node.next_sibling();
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
        // Only lower-case letters and underscores closed by "]" count as a placeholder, so "[]",
        // "[12]" and an unclosed "[name" pass as ordinary text. The search resumes one character
        // after the "[", which lets "[[name]" still find its inner bracket.
        if (end == open + 1 || end >= text.size() || text[end] != ']') continue;
        // Keeps both brackets, as the known placeholders are compared with them. The result is a
        // view into the caller's text and must not outlive it.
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
            // Only stored entries are counted, not refused or repeated ones. At the limit the read
            // ends with what has been gathered so far.
            if (entries == kMaxFeedEntries) {
                engine::Log::Warning("feed texts past " + std::to_string(kMaxFeedEntries) +
                                     " entries are left out");
                return texts;
            }
            const std::string key = attribute.value();
            // The key alone picks the list: one containing "number" goes to convertDataList, and
            // its text is not checked for placeholders.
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
    // A failed fetch gives empty lists, the same result as a document without entries, so callers
    // cannot tell the two apart.
    if (!document) return {};
    return ParseFeedTexts(*document);
}

}  // namespace config

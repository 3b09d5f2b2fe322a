#include "core/config/FeedTexts.h"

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

}  // namespace

FeedTexts ParseFeedTexts(const pugi::xml_document& document) {
    FeedTexts texts;
    for (const pugi::xml_node& element : document.document_element().children()) {
        if (element.type() != pugi::node_element) continue;
        std::string text;
        AppendText(element, text);
        for (const pugi::xml_attribute& attribute : element.attributes()) {
            const std::string key = attribute.value();
            auto& table = key.find("number") != std::string::npos ? texts.convertDataList
                                                                  : texts.feedDataList;
            if (texts.feedDataList.count(key) || texts.convertDataList.count(key))
                throw ConfigParseError("repeated feed-text key \"" + key + "\"");
            table.emplace(key, text);
        }
    }
    return texts;
}

FeedTexts LoadFeedTexts(const std::string& feedAddress) {
    DocumentLoader* loader = DocumentLoader::Instance();
    auto document = loader ? loader->GetXmlPokerFeed(feedAddress) : nullptr;
    if (!document) return {};
    try {
        return ParseFeedTexts(*document);
    } catch (const ConfigParseError& error) {
        engine::Log::Error(
            std::string("feed texts not taken: ") + error.what());
        return {};
    }
}

}  // namespace config

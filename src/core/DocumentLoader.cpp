/*
 * Downloads an XML document and parses it while the caller waits. Both public methods go through
 * FetchDocument, which gives back either a document or null with the reason in `error`. They
 * differ in how they report a failure: both log it, but only the configuration also opens the
 * popup.
 */
#include "core/DocumentLoader.h"

#include "engine/log/Log.h"

std::unique_ptr<pugi::xml_document> DocumentLoader::GetXmlPokerConfig(const std::string& address) {
    std::string error;
    auto document = FetchDocument(address, error);
    if (document) return document;
    engine::Log::Info("Exeption load xml document PokerConfig: " + error);
    if (openConnectionError) openConnectionError();
    return nullptr;
}

std::unique_ptr<pugi::xml_document> DocumentLoader::GetXmlPokerFeed(const std::string& address) {
    std::string error;
    auto document = FetchDocument(address, error);
    if (!document) engine::Log::Info("Exeption load xml document PokerFeed: " + error);
    return document;
}

std::unique_ptr<pugi::xml_document> DocumentLoader::FetchDocument(const std::string& url,
                                                                  std::string& error) {
    if (!httpClient) {
        error = "no HTTP client is set";
        return nullptr;
    }
    const engine::HttpResponse response = httpClient->FetchBlocking(url, documentTimeout);
    if (!response.ok()) {
        // The client's own error text comes first; without one the status is the reason, for
        // instance "HTTP 404".
        error = response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
        return nullptr;
    }
    // A body of exactly 4194304 bytes still passes; one byte more is refused.
    if (response.body.size() > kMaxDocumentBytes) {
        error = "the document is larger than " + std::to_string(kMaxDocumentBytes) + " bytes";
        return nullptr;
    }
    auto document = std::make_unique<pugi::xml_document>();
    // load_buffer works on its own copy of the text, so the document stays valid after the
    // response is gone.
    const pugi::xml_parse_result parsed =
        document->load_buffer(response.body.data(), response.body.size());
    if (!parsed) {
        error = std::string("not a well-formed XML document: ") + parsed.description() +
                " at offset " + std::to_string(parsed.offset);
        return nullptr;
    }
    return document;
}

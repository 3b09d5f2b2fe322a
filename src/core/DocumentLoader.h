#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "core/Singleton.h"
#include "engine/http/HttpClient.h"
#include "engine/object/Ref.h"

// Fetches the configuration and feed-text documents, each in one blocking step bounded by
// `documentTimeout`. The scene's DataLoadManager, which adds the picture downloads in the UI
// layer, derives from it and is the instance found here.
class DocumentLoader : public Singleton<DocumentLoader> {
  public:
    // A document larger than this is refused before it is parsed.
    static constexpr std::size_t kMaxDocumentBytes = 4 * 1024 * 1024;

    // Set in the scene ------------------------------------------------------------------------
    // The client the downloads go through, owned by the network services; none (or a client that
    // has ended) counts as a failed download.
    engine::Ref<engine::HttpClient> httpClient;
    // Opens the ConnectionError popup (the popup manager sits above this layer).
    std::function<void()> openConnectionError;
    std::chrono::milliseconds documentTimeout{std::chrono::seconds(10)};

    // The configuration document at that address, or none after a failure, which it has logged
    // and shown with the ConnectionError popup.
    std::unique_ptr<pugi::xml_document> GetXmlPokerConfig(const std::string& address);
    // The feed-text document at that address, or none after a failure, which it has logged (no
    // popup).
    std::unique_ptr<pugi::xml_document> GetXmlPokerFeed(const std::string& address);

  private:
    // The document at `url`; on failure none, and `error` says why.
    std::unique_ptr<pugi::xml_document> FetchDocument(const std::string& url, std::string& error);
};

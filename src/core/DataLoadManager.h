#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "core/Singleton.h"
#include "engine/http/HttpClient.h"
#include "engine/loop/Task.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Sprite.h"

// Fetches what the client shows but does not ship: pictures by address, into the object that
// shows them, and the configuration and feed-text documents (each in one blocking step, bounded
// by `documentTimeout`).
class DataLoadManager : public Singleton<DataLoadManager> {
  public:
    // Set in the scene ------------------------------------------------------------------------
    // The spinner (an object built from a layout) that is copied over a picture tagged
    // "WithoutLoading" while it downloads.
    engine::Ref<engine::GameObject> imageLoader;
    // The client the downloads go through; none counts as a failed download.
    engine::HttpClient* httpClient = nullptr;
    // Opens the ConnectionError popup (the popup manager sits above this layer).
    std::function<void()> openConnectionError;
    std::chrono::milliseconds documentTimeout{std::chrono::seconds(10)};

    // Downloads the picture at `url` into `photo` (an object with a UI image or a sprite
    // renderer). The caller starts the task on one of its own components, so it ends with that
    // object. `action` runs when the download has ended (not for an empty address or a picture
    // object without a sprite); `localPic` is shown when the download fails.
    engine::Task LoadPhoto(std::string url, engine::Ref<engine::GameObject> photo,
                           std::function<void()> action = {}, engine::ui::SpritePtr localPic = {});

    // The configuration document at BaseAddresses::POKER_CONFIG_PATH, or none after a failure,
    // which it has logged and shown with the ConnectionError popup.
    std::unique_ptr<pugi::xml_document> GetXmlPokerConfig();
    // The feed-text document at BaseAddresses::POKER_FEED_PATH, or none after a failure, which
    // it has logged (no popup).
    std::unique_ptr<pugi::xml_document> GetXmlPokerFeed();

  protected:
    void Start() override;

  private:
    static engine::Task DownloadPhoto(engine::HttpClient* client,
                                      engine::Ref<engine::GameObject> spinner, std::string url,
                                      engine::Ref<engine::GameObject> photo,
                                      std::function<void()> action, engine::ui::SpritePtr localPic);
    // The document at `url`; on failure none, and `error` says why.
    std::unique_ptr<pugi::xml_document> FetchDocument(const std::string& url, std::string& error);
};

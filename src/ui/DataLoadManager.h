#pragma once

#include <functional>
#include <string>

#include "core/DocumentLoader.h"
#include "core/Singleton.h"
#include "engine/http/HttpClient.h"
#include "engine/loop/Task.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Sprite.h"

// Fetches what the client shows but does not ship: pictures by address, into the object that
// shows them, and (through its base) the configuration and feed-text documents.
// Pictures decode on the frame their answer comes, at most this many in one frame; the rest wait
// for the next frames, so a screen whose pictures all come at once (the ten icons of a page)
// goes on drawing while they decode.
inline constexpr int kMostPictureDecodesPerFrame = 4;

class DataLoadManager : public Singleton<DataLoadManager, DocumentLoader> {
  public:
    // Set in the scene ------------------------------------------------------------------------
    // The spinner (an object built from a layout) that is copied over a picture tagged
    // "WithoutLoading" while it downloads.
    engine::Ref<engine::GameObject> imageLoader;

    // Downloads the picture at `url` into `photo` (an object with a UI image or a sprite
    // renderer). The caller starts the task on one of its own components, so it ends with that
    // object. `action` runs when the download has ended (not for an empty address or a picture
    // object without a sprite); `localPic` is shown when the download fails. A picture is
    // fetched only over HTTPS, or from a picture host of the configuration
    // (IsAllowedPictureAddress); any other address fails without a request.
    engine::Task LoadPhoto(std::string url, engine::Ref<engine::GameObject> photo,
                           std::function<void()> action = {}, engine::ui::SpritePtr localPic = {});

  protected:
    void Start() override;

  private:
    static engine::Task DownloadPhoto(engine::Ref<engine::HttpClient> client,
                                      engine::Ref<engine::GameObject> spinner, std::string url,
                                      engine::Ref<engine::GameObject> photo,
                                      std::function<void()> action, engine::ui::SpritePtr localPic);
};

/*
 * Downloads pictures as tasks and puts them into the objects that show them. LoadPhoto hands its
 * arguments to DownloadPhoto, which checks the address, sends the request, waits for the reply,
 * takes a decode slot and sets the sprite through SpriteAdapter. A failed request, redirect or
 * decode ends in one error text, which leads to the fallback picture. The picture object can be
 * destroyed during a wait, so its handle is tested again afterwards. The decode slots are shared
 * by all running downloads.
 */
#include "ui/DataLoadManager.h"

#include <cstdint>
#include <optional>
#include <span>

#include "core/config/ConfigurationData.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/render/Picture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "ui/PictureAddress.h"
#include "ui/SpriteAdapter.h"

namespace {

constexpr const char* kSpinnerTag = "WithoutLoading";

// A running download: cancelled if the task ends before the answer has come and the client is
// still there.
struct PendingDownload {
    engine::Ref<engine::HttpClient> client;
    engine::HttpRequestId id = 0;
    // Shared with the reply handler, so a reply that comes after the task has ended still has a
    // place to be written.
    std::shared_ptr<std::optional<engine::HttpResponse>> response =
        std::make_shared<std::optional<engine::HttpResponse>>();
    ~PendingDownload() {
        // An id of 0 means that no request was sent, and a stored reply means that there is
        // nothing left to cancel.
        if (client && id != 0 && !response->has_value()) client->Cancel(id);
    }
};

engine::HttpResponse Failure(std::string error) {
    engine::HttpResponse response;
    response.error = std::move(error);
    return response;
}

// A redirect to a GIF picture is not decoded: the picture keeps its sprite.
bool AnsweredWithGif(const engine::HttpResponse& response) {
    // Either the redirect's target or the address finally reached may name the GIF, so both are
    // looked at.
    const auto location = response.Header("LOCATION");
    if (location && location->find(".gif") != std::string_view::npos) return true;
    return response.effectiveUrl.find(".gif") != std::string::npos;
}

// The configuration's picture addresses, or none before the configuration has loaded.
const config::Urls* ConfiguredPictureAddresses() {
    const ConfigurationData* data = ConfigurationData::Instance();
    // A null result leaves HTTPS as the only way for an address to be accepted.
    return data && data->pokerConfiguration ? data->pokerConfiguration->urls.get() : nullptr;
}

// Takes one of this frame's decodes; false when they are all taken.
bool TakeDecodeSlot() {
    // The counter belongs to one frame of one world and starts again when either changes. Ten
    // replies in the same frame are decoded 4, 4 and 2 over three frames.
    static const engine::World* world = nullptr;
    static std::uint64_t frame = 0;
    static int taken = 0;
    engine::World* current = engine::World::TryCurrent();
    const std::uint64_t now = current ? current->clock().FrameCount() : 0;
    if (current != world || now != frame) {
        world = current;
        frame = now;
        taken = 0;
    }
    if (taken >= kMostPictureDecodesPerFrame) return false;
    ++taken;
    return true;
}

void DestroyChildren(engine::GameObject& object) {
    // A copy, because destroying a child changes the list.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const std::vector<engine::GameObject*> children = object.children();
    for (engine::GameObject* child : children) object.world().DestroyImmediate(*child);
}

}  // namespace

void DataLoadManager::Start() {
    if (!imageLoader) engine::Log::Error("imageLoader is not assigned!!!");
}

engine::Task DataLoadManager::LoadPhoto(std::string url, engine::Ref<engine::GameObject> photo,
                                        std::function<void()> action,
                                        engine::ui::SpritePtr localPic) {
    // The static task keeps its own copies of the handles and arguments, so a running download
    // does not touch this manager again.
    return DownloadPhoto(httpClient, imageLoader, std::move(url), std::move(photo),
                         std::move(action), std::move(localPic));
}

engine::Task DataLoadManager::DownloadPhoto(engine::Ref<engine::HttpClient> client,
                                            engine::Ref<engine::GameObject> spinnerOriginal,
                                            std::string url, engine::Ref<engine::GameObject> photo,
                                            std::function<void()> action,
                                            engine::ui::SpritePtr localPic) {
    co_await engine::EndOfFrame();
    // Nothing has been started yet, so a picture that went away during the wait ends the task
    // without running the action.
    if (!photo) co_return;
    SpriteAdapter adapter(*photo);

    engine::Ref<engine::GameObject> spinner;
    if (photo->tag() == kSpinnerTag && spinnerOriginal) {
        if (engine::GameObject* copy = engine::ui::Clone(*spinnerOriginal, photo.Get())) {
            spinner = copy;
            if (auto* rect = engine::ui::RectOf(*copy)) rect->SetLocalPosition({0, 0});
            // The copy is drawn in the picture's own layer; inactive renderers are included, so
            // that parts switched on later match too.
            for (auto* renderer : copy->GetComponentsInChildren<engine::ui::SpriteRenderer>(true))
                renderer->sortingOrder = adapter.layer();
        }
    }

    if (url.empty()) {
        engine::Log::Error("Empty url for load Image!");
    } else if (url.find(".gif") != std::string::npos) {
        // A GIF address counts as finished without a request: the object keeps its sprite and the
        // action still runs.
        if (action) action();
    } else if (!IsAllowedPictureAddress(url, ConfiguredPictureAddresses())) {
        engine::Log::Warning("Load photo error! the address " +
                             url +
                             " is neither HTTPS nor on a picture host of the configuration; not "
                             "fetched");
        if (photo && localPic) adapter.SetSprite(localPic);
        if (action) action();
    } else {
        PendingDownload download;
        download.client = client;
        if (client) {
            engine::HttpRequest request;
            request.url = url;
            request.maxBodyBytes = engine::kMaxPictureReplyBytes;
            // The handler captures only the shared reply, not the task's locals, which may be gone
            // when it is called.
            download.id = client->Send(std::move(request),
                                       [response = download.response](engine::HttpResponse r) {
                                           *response = std::move(r);
                                       });
            // Named first: g++ 12 destroys lambda temporaries of a co_await expression twice.
            std::function<bool()> answered = [response = download.response, client] {
                // The second condition ends the wait when the client is destroyed, since no reply
                // could come after that.
                return response->has_value() || !client;
            };
            co_await engine::WaitUntil(std::move(answered));
            if (!download.response->has_value())
                *download.response = Failure("the HTTP client has ended");
        } else {
            *download.response = Failure("no HTTP client is set");
        }
        const engine::HttpResponse& response = **download.response;

        std::shared_ptr<const engine::ui::Pixels> pixels;
        std::string error = response.ok() ? std::string() : response.error;
        // A redirect may lead elsewhere: the picture is taken only from where it may come from.
        if (error.empty() && !response.effectiveUrl.empty() &&
            !IsAllowedPictureAddress(response.effectiveUrl, ConfiguredPictureAddresses()))
            error = "redirected to " + response.effectiveUrl +
                    ", which is neither HTTPS nor on a picture host of the configuration";
        // A reply without headers, like one that leads to a GIF, is not decoded. With no error it
        // still takes the success branch below, with the old sprite kept and the action run.
        const bool skipDecoding = response.headers.empty() || AnsweredWithGif(response);
        if (error.empty() && photo && adapter.sprite() && !skipDecoding) {
            // Each round waits one frame and competes again for a slot; no order among the waiting
            // downloads is kept.
            while (!TakeDecodeSlot()) {
                co_await engine::NextFrame();
                if (!photo) co_return;
            }
        }
        // Tested again because the object or its sprite may have changed while the task waited for
        // a slot.
        if (error.empty() && photo && adapter.sprite() && !skipDecoding) {
            pixels = engine::render::DecodePicture(std::span<const std::uint8_t>(
                reinterpret_cast<const std::uint8_t*>(response.body.data()), response.body.size()));
            if (!pixels) error = "not a picture";
        }

        if (!error.empty()) {
            engine::Log::Warning("!!! [DataLoadManager][LoadPhoto] Load photo error! " + error);
            // The fallback is set only when the caller gave one; otherwise the object keeps what
            // it showed.
            if (photo && localPic) adapter.SetSprite(localPic);
            if (action) action();
        } else if (photo && adapter.sprite()) {
            photo->SetActive(true);
            if (pixels) adapter.SetSprite(engine::ui::Sprite::FromPixels(url, std::move(pixels)));
            if (action) action();
            // The action may have destroyed the picture, hence the new tests. The suffix is added
            // on each successful load, so an object loaded twice carries it twice.
            if (photo) photo->SetName(photo->name() + "isInit");
            if (photo) DestroyChildren(*photo);
        } else if (photo) {
            engine::Log::Error("sprite.CurrentSprite == null:" + photo->name());
            DestroyChildren(*photo);
        }
    }

    // Already empty after a success, where DestroyChildren removed the spinner with the other
    // children; the failure and GIF branches still have it here.
    if (spinner) spinner->world().Destroy(*spinner);
}

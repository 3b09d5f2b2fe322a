/*
 * Shares posts, screenshots and app invites through the platform's social network. Feed posts wait
 * in a queue until the network is initialised and then go out in order. A screenshot is captured
 * and kept for the preview, and uploading it passes through initialisation, a permission check
 * and, if needed, one login. Replies can arrive after this component is gone, so callbacks that
 * use it hold a Ref and test it first.
 */
#include "economy/FacebookPost.h"

#include <utility>

#include "core/config/FeedTexts.h"
#include "engine/log/Log.h"
#include "engine/object/Ref.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Draw.h"
#include "engine/render/Picture.h"
#include "ui/PopupViewManager.h"
#include "ui/widgets/ScreenShotMaker.h"

namespace {

engine::platform::SocialNetwork& Social() {
    return engine::platform::Social::Get();
}

// The text cut to at most `limit` bytes, never inside a UTF-8 character.
std::string CutText(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // The text is longer than the limit here, so text[end] is valid. It steps back while the first
    // byte cut off is a continuation byte: "aé" takes 3 bytes, and a limit of 2 moves the cut to 1
    // and leaves "a".
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace

FacebookPost::TextTable FacebookPost::InitFeedDataList(const std::string& feedAddress) {
    config::FeedTexts texts = config::LoadFeedTexts(feedAddress);
    // The loaded texts are split: the feed data stays in this object and the conversion table goes
    // to the caller.
    feedDataList = std::move(texts.feedDataList);
    return std::move(texts.convertDataList);
}

void FacebookPost::PostFbMessage(engine::platform::SocialShare data) {
    // Queued before the check, so that a post made too early is kept until initialisation ends.
    pendingPosts.push_back(std::move(data));
    if (Social().IsInitialized()) {
        SharePendingPosts();
        return;
    }
    // An initialisation under way will send the whole queue, so a second one is not started.
    if (initPending) return;
    initPending = true;
    const engine::Ref<FacebookPost> self(this);
    Social().Init(
        [self] {
            if (!self) return;
            // Cleared on failure too. The posts then stay queued, and the next PostFbMessage tries
            // to initialise again.
            self->initPending = false;
            if (Social().IsInitialized()) self->SharePendingPosts();
        },
        [](bool isGameShown) {
            engine::Log::Info(std::string("the game is ") + (isGameShown ? "shown" : "hidden"));
        });
}

void FacebookPost::SharePendingPosts() {
    while (!pendingPosts.empty()) {
        // Taken off the queue before it is shared, so each post is handed over once; a failed
        // share is logged and not repeated.
        const engine::platform::SocialShare post = std::move(pendingPosts.front());
        pendingPosts.pop_front();
        Social().Share(post, [](bool posted) {
            if (!posted) engine::Log::Error("the post was not shared");
        });
    }
}

void FacebookPost::SetScreenshotTexture() {
    StartCoroutine(Capture(), "Capture");
}

// The picture is taken before the preview opens, so that it shows the screen without it.
engine::Task FacebookPost::Capture() {
    engine::Ref<ScreenShotMaker> maker(gameObject().GetComponent<ScreenShotMaker>());
    // The maker is added on first use and found again by later captures.
    if (!maker) maker = engine::Ref<ScreenShotMaker>(&gameObject().AddComponent<ScreenShotMaker>());
    maker->CaptureScreenshot();
    co_await engine::EndOfFrame();
    // The maker is tested again because it may have been destroyed during the wait.
    engine::render::OffscreenTarget* target = maker ? maker->GetScrenshot() : nullptr;
    if (!target) {
        engine::Log::Error("no screen capture: there is no capture target");
        co_return;
    }
    target->DrawWhole();
    auto pixels = std::make_shared<engine::ui::Pixels>();
    pixels->width = target->width();
    pixels->height = target->height();
    pixels->rgba = target->Rgba();
    // Every fourth byte, from index 3 on, is a pixel's alpha; setting it to 255 makes the picture
    // opaque whatever the target held.
    for (std::size_t i = 3; i < pixels->rgba.size(); i += 4) pixels->rgba[i] = 255;
    // Stored only when complete and before the popup opens, so a failed capture leaves the earlier
    // picture in place.
    screenshotTexture = std::move(pixels);
    if (PopupViewManager* popups = PopupViewManager::Instance())
        popups->OpenPopup(WindowType::CaptureScreen);
    co_await engine::EndOfFrame();
}

void FacebookPost::PostScreenshot() {
    if (!Social().IsInitialized()) {
        const engine::Ref<FacebookPost> self(this);
        Social().Init(
            [self] {
                // The second IsInitialized test stops a failed initialisation from calling this
                // method again and again.
                if (self && Social().IsInitialized()) self->PostScreenshot();
            },
            [](bool) {});
        return;
    }
    engine::Log::Info(std::string("screenshotTexture: ") +
                      (screenshotTexture ? std::to_string(screenshotTexture->width) + "x" +
                                               std::to_string(screenshotTexture->height)
                                         : "none"));
    if (!screenshotTexture) return;
    engine::Log::Info("POST SCREEN");
    // false marks the first round, in which a missing permission still leads to a login.
    CheckPermission(false);
}

void FacebookPost::CheckPermission(bool askedAgain) {
    const engine::Ref<FacebookPost> self(this);
    Social().Permissions([self, askedAgain](const engine::platform::SocialPermissions& answer) {
        if (!self) return;
        if (!answer.error.empty()) {
            engine::Log::Error("Error PermissionCallback Response:\n" + answer.error);
            return;
        }
        std::string status = "none";
        // Both the name and the status must match; an entry for the permission that was declined
        // leaves the status at "none".
        for (const auto& entry : answer.data)
            if (entry.permission == kPublishPermission && entry.status == "granted")
                status = "granted";
        engine::Log::Info("publish_actions_status: " + status);
        if (status == "granted") {
            self->Upload();
            return;
        }
        // Limits one attempt to a single login: the check that follows it passes true and ends
        // here if the permission is still missing.
        if (askedAgain) {
            // The player was asked and did not grant it: he is told, and the picture stays for
            // a later try.
            TellPlayer(kPhotoNotAllowedMessage);
            return;
        }
        Social().LogInWithPublishPermissions(
            {kPublishPermission}, [self](const engine::platform::SocialLoginResult& result) {
                if (!self) return;
                // A cancelled login ends quietly, as the player chose it, while a failed one is
                // also shown to him. Both keep the picture.
                if (result.cancelled) {
                    engine::Log::Info("the publish login was cancelled: nothing is uploaded");
                    return;
                }
                if (!result.error.empty()) {
                    engine::Log::Error("the publish login failed: " + result.error);
                    TellPlayer(kPhotoNotAllowedMessage);
                    return;
                }
                // A login without an error does not prove the grant, so the permissions are asked
                // for again.
                self->CheckPermission(true);
            });
    });
}

void FacebookPost::Upload() {
    // An earlier upload may have used up the picture while the permission was being checked.
    if (!screenshotTexture) return;
    auto png = engine::render::EncodePng(*screenshotTexture);
    // When encoding fails, the picture and the typed message are both kept.
    if (!png) return;
    std::string message = CutText(inputMessage, kMaxInputMessageBytes);
    Social().UploadPhoto({std::move(*png), kScreenshotFile, std::move(message)},
                         [](const std::string& error) {
                             if (!error.empty())
                                 engine::Log::Error("the screenshot was not uploaded: " + error);
                         });
    // Cleared as soon as the upload is handed over, not when it succeeds. The callback therefore
    // only logs a failure, and another try needs a new capture.
    screenshotTexture.reset();
    inputMessage.clear();
}

void FacebookPost::TellPlayer(const std::string& text) {
    if (PopupViewManager* popups = PopupViewManager::Instance())
        popups->OpenPopup(WindowType::ViewMessage, WindowState::Null, {text});
}

void FacebookPost::InviteToApp() {
    Social().InviteToApp(
        {.message = kInviteMessage, .filter = "app_non_users"},
        [](const engine::platform::AppInviteResult& result) {
            if (!result.error.empty()) engine::Log::Warning("no app invite: " + result.error);
            // A cancelled invite removes the stored invite time, while an error without a cancel
            // leaves it.
            if (result.cancelled) engine::Prefs::Get().DeleteKey(kInviteTimeKey);
        });
}

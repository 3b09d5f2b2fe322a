/*
 * Fills popups whose pictures are downloaded while they are open. The success and notification
 * popups start downloads as soon as their texts arrive, through a shared helper that runs the
 * loader's coroutine on the popup. The promotion popup instead starts a coroutine when enabled,
 * which waits for InitMessage, joins the configured base address to the picture's name and falls
 * back to a local sprite. Its link is then handled by two button handlers, one for popups of the
 * app and one for web pages.
 */
#include "ui/popups/PicturePopups.h"

#include <algorithm>

#include "core/config/ConfigurationData.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/RichText.h"
#include "ui/BuyChipsPage.h"
#include "ui/DataLoadManager.h"
#include "ui/PopupViewManager.h"

namespace {

// Starts the download of a picture on the popup's own object, so it ends with the popup.
void Download(engine::Component& owner, const std::string& url,
              const engine::Ref<engine::GameObject>& photo, std::function<void()> loaded = {},
              engine::ui::SpritePtr fallback = {}) {
    DataLoadManager* loader = DataLoadManager::Instance();
    // Without a loader or a photo object the download is skipped silently and the loaded callback
    // does not run.
    if (!loader || !photo) return;
    owner.StartCoroutine(loader->LoadPhoto(url, photo, std::move(loaded), std::move(fallback)),
                         "LoadPhoto");
}

// The base address of promotion pictures: the first configured address of type "promos".
std::optional<std::string> PromosAddress() {
    const ConfigurationData* data = ConfigurationData::Instance();
    // The configuration and its address list may each be absent; both cases give no address, as
    // does a list without a "promos" entry.
    if (!data || !data->pokerConfiguration || !data->pokerConfiguration->urls) return std::nullopt;
    for (const auto& url : data->pokerConfiguration->urls->urls)
        if (url.type == "promos") return url.path;
    return std::nullopt;
}

// Only web addresses go to the browser.
bool IsWebAddress(const std::string& link) {
    return link.starts_with("http://") || link.starts_with("https://");
}

}  // namespace

// SuccessPopup
// -------------------------------------------------------------------------------------

void SuccessPopup::InitMessage(WindowState, const std::vector<std::string>& msg) {
    // The picture object is optional in the layout, so its absence ends here without the warning
    // that a missing address gets.
    if (!photo) return;
    if (msg.empty()) {
        engine::Log::Warning("opened without a picture address");
        return;
    }
    Download(*this, msg[0], photo);
}

// NotificationSmallPopUp
// ---------------------------------------------------------------------------

void NotificationSmallPopUp::InitMessage(WindowState state, const std::vector<std::string>& msg) {
    // Kept so that OnEnable can start the downloads again if no photo has loaded yet.
    _msg = msg;
    const char* line = nullptr;
    engine::ui::SpritePtr picture;
    switch (state) {
        case WindowState::PvpDeclined:
            line = "PvP GAME REQUEST <color=red>DECLINED</color>";
            picture = declinedSprite;
            break;
        case WindowState::Buddy_Declined:
            line =
                "The player you tried to add as a buddy has declined your buddy request invitation";
            picture = declinedSprite;
            break;
        case WindowState::Buddy_Accepted:
            line =
                "The player has accepted your buddy request invitation. You can now search and "
                "play "
                "with your new buddy!";
            picture = acceptedSprite;
            break;
        default:
            break;
    }
    // line doubles as the sign that the state was recognised. For another state it stays null, and
    // the layout's text and picture remain.
    if (line && text) text->SetText(line);
    if (line && image) image->SetSprite(picture);

    StartDownloads();
    // The exact counts matter: with three texts msg[2] becomes the sender id, while with four the
    // id is left alone and msg[3] is the name.
    if (msg.size() == 3) senderId = msg[2];
    if (msg.size() == 4 && senderName) senderName->SetWrittenText(msg[3]);
    // The player's own name comes from the player holder, not from the texts, and the label stays
    // as it is until user data exists.
    if (userName) {
        const PlayerHolder* holder = PlayerHolder::Instance();
        if (holder && holder->userInfo()) userName->SetWrittenText(holder->userInfo()->userName);
    }
}

void NotificationSmallPopUp::OnEnable() {
    // An empty _msg means InitMessage has not run yet; it will start the downloads itself, so
    // enabling first gives no warning.
    if (!_isLoaded && _msg) StartDownloads();
}

void NotificationSmallPopUp::StartDownloads() {
    // Both photos are required together: with one address neither download starts, and indexes 0
    // and 1 below stay in range.
    if (!_msg || _msg->size() < 2) {
        engine::Log::Warning("expected both players' photos");
        return;
    }
    Download(*this, (*_msg)[0], senderPhoto, [this] { Loaded(); });
    Download(*this, (*_msg)[1], playerPhoto, [this] { Loaded(); });
}

// SpecialPopup
// -------------------------------------------------------------------------------------

void SpecialPopup::InitMessage(WindowState, const std::vector<std::string>& msg) {
    // The data came: whatever it holds, the picture is decided now, once.
    dataArrived_ = true;
    // Returning here leaves pic and link as they were; ShowPicture still stops waiting because the
    // arrival flag is already set.
    if (msg.size() < 2) {
        engine::Log::Warning("expected a picture and a link: no picture is downloaded");
        return;
    }
    pic = msg[0];
    link = msg[1];
    if (pic.empty()) engine::Log::Warning("promotion without a picture: none is downloaded");
}

void SpecialPopup::OnEnable() {
    StartCoroutine(ShowPicture(), "ShowPicture");
}

// Enabling and InitMessage may come in either order, since the wait tests the arrival flag rather
// than pic. An empty pic therefore ends the coroutine instead of keeping it waiting. On a later
// enabling the flag is still set, so the picture is requested at once.
engine::Task SpecialPopup::ShowPicture() {
    while (!dataArrived_) co_await engine::EndOfFrame();
    if (pic.empty()) co_return;
    const std::optional<std::string> address = PromosAddress();
    if (!address) {
        engine::Log::Warning(
            "no promotion address in the configuration");
        co_return;
    }
    DataLoadManager* loader = DataLoadManager::Instance();
    if (!loader || !picImg) co_return;
    // The two parts are joined as they stand, so a slash between them must come from one of them.
    // localSprite goes along as the fallback.
    co_await loader->LoadPhoto(*address + pic, &picImg->gameObject(), {}, localSprite);
}

void SpecialPopup::OpenPopup() {
    // Web links are left to OpenLink, so this handler ignores them without a log entry.
    if (link.find("action/") == std::string::npos) return;
    // The whole link must equal a layout entry, including case; the first match wins.
    auto action = std::find_if(actions.begin(), actions.end(),
                               [&](const PopupLinks& a) { return a.link == link; });
    if (action == actions.end()) {
        engine::Log::Error("the popup link may be missing: " + link);
        return;
    }
    PopupViewManager* popups = PopupViewManager::Instance();
    if (action->window != WindowType::BuyChips) {
        popups->OpenPopup(action->window);
        return;
    }
    // The chips page goes through the shared opener, which holds it back until the store is ready.
    OpenBuyChipsPage(world());
}

void SpecialPopup::OpenLink() {
    if (!IsWebAddress(link)) {
        // An action link is OpenPopup's work and is passed over quietly; any other non-web link is
        // logged.
        if (link.find("action/") == std::string::npos)
            engine::Log::Warning("not a web address, not opened: " + link);
        return;
    }
    engine::platform::UrlOpener::Current().Open(link);
}

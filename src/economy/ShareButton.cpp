/*
 * Turns a tap on a popup's share control into a post on the player's own wall or a screenshot
 * upload, and shows the captured picture in its preview popup. Click chooses between the connect
 * popup, the upload and the post; for a post, Share gathers the player, the club and the layout's
 * values into a ShareData, and MakeSharePost works these into the wall-post texts. FacebookPost is
 * the state they share: it holds the feed texts, the message for an upload and the captured
 * texture.
 */
#include "economy/ShareButton.h"

#include <utility>

#include "core/Services.h"
#include "core/config/ConfigurationData.h"
#include "core/config/PokerConfiguration.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "economy/FacebookPost.h"
#include "economy/WallPost.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/ComponentRegistry.h"
#include "ui/PictureName.h"
#include "ui/PopupViewManager.h"

namespace {

constexpr int kSocialLogin = 1;

// Indexed by the numeric value of FbPost, so the order has to follow the enum exactly: new_level
// has the value 14 there and is the fifteenth name here. The names also feed FbPostKey and the
// "key" values registered for the layouts.
constexpr std::string_view kNames[] = {
    "achievement", "bonusgame",  "bonuslink",   "brag_equal", "brag_higher",     "brag_lower",
    "chips_receive", "chips_send", "club_create", "club_invite", "club_join",     "dailybonus",
    "jackpot",     "luck",       "new_level",   "sitngo",     "slots_freespins", "timebonus",
    "vip",         "welcome",    "capture_screen", "brag"};

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // The search resumes behind the inserted text, so a value that contains the placeholder is not
    // expanded again; a player called "[name]" would otherwise keep the loop running forever.
    // `what` must not be empty, since an empty text matches everywhere and the loop would not end.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// Goes by the stored login type, not by a live session, so Share still has to check for an access
// token.
bool SignedInWithSocialNetwork() {
    return engine::Prefs::Get().GetInt("LoginType") == kSocialLogin;
}

}  // namespace

std::string_view FbPostName(FbPost kind) {
    return kNames[static_cast<int>(kind)];
}

std::string FbPostKey(FbPost kind) {
    std::string key(FbPostName(kind));
    for (char& c : key)
        if (c == '_') c = '-';
    return key;
}

std::optional<std::string> GetClubPath(const config::PokerConfiguration& configuration,
                                       std::string_view pic) {
    std::string base;
    std::string size = "120x120/";
    if (configuration.urls) {
        for (const auto& url : configuration.urls->urls) {
            // The loop runs on after a match, which is what makes the last "clubs" entry win.
            if (url.type != "clubs") continue;
            base = url.path;
            size = "256x256/";
        }
    }
    return pictures::Address(base + size, pic);
}

std::optional<engine::platform::SocialShare> MakeSharePost(
    FbPost kind, std::string target, const std::unordered_map<std::string, std::string>& feedTexts,
    const config::PokerConfiguration& configuration, const ShareData& data) {
    const std::string key = FbPostKey(kind);
    auto post = economy::MakeWallPost(key, std::move(target), feedTexts, configuration,
                                      data.userName);
    if (!post) return std::nullopt;
    engine::Log::Info("nameKey: feed-" + key + "-name");
    // MakeWallPost gives the feeds picture; the kinds below that take another or none change it.
    switch (kind) {
        case FbPost::achievement:
            ReplaceAll(post->caption, "[name]", data.stringData);
            ReplaceAll(post->description, "[description]", data.description);
            // Replaced even by an empty address: an achievement without a picture of its own does
            // not fall back to the feeds picture.
            post->picture = data.postImgUrl;
            break;
        case FbPost::club_join:
            // Cleared before the club is looked at, so a player without a club gets no picture
            // instead of the feeds one.
            post->picture.clear();
            if (data.club) {
                ReplaceAll(post->caption, "[name]", data.club->name);
                post->picture = GetClubPath(configuration, data.club->pic).value_or("");
            }
            break;
        case FbPost::new_level:
            ReplaceAll(post->caption, "[level]", std::to_string(data.level));
            break;
        case FbPost::jackpot:
        case FbPost::sitngo:
            // The winner's name goes into the description of both kinds, where the templates
            // carry it.
            if (!post->picture.empty()) ReplaceAll(post->description, "[winner]", data.winner);
            break;
        case FbPost::timebonus:
            engine::Log::Info("imgUrl : " + post->picture);
            break;
        // These kinds keep the feeds picture and need no further placeholders. They have to be
        // listed because the default below removes the picture; a new kind that should keep it
        // needs a case of its own.
        case FbPost::chips_receive:
        case FbPost::dailybonus:
        case FbPost::vip:
        case FbPost::welcome:
            break;
        default:
            post->picture.clear();
            break;
    }
    return post;
}

// A player signed in some other way gets no tick box, as Click sends that player to the connect
// popup before the tick is read.
void FbPostButton::Start() {
    if (engine::ui::Toggle* box = checkBox.Get())
        box->gameObject().SetActive(SignedInWithSocialNetwork());
}

void FbPostButton::Click() {
    PopupViewManager* popups = PopupViewManager::Instance();
    if (!SignedInWithSocialNetwork()) {
        if (popups) {
            // Closed before the connect popup opens; in the other order the close could hit the
            // popup just opened.
            popups->ClosePopup();
            popups->OpenPopup(WindowType::ConnectToFacebookPopup);
        }
        return;
    }
    FacebookPost* posts = services::Posts();
    if (!posts) {
        engine::Log::Error("no social posts: nothing is shared");
    } else if (key == FbPost::capture_screen) {
        // What the field holds now, empty too: a message left from an upload that did not go
        // out is not sent with this capture.
        engine::ui::InputField* field = inputField.Get();
        posts->inputMessage = field ? field->text() : std::string();
        // The call takes no argument, so the message has to be in place before it.
        posts->PostScreenshot();
    } else if (engine::ui::Toggle* box = checkBox.Get(); !box || !box->isOn()) {
        // Reached with an unticked box or with none in the layout. A ticked box skips the post,
        // but the popup still closes below.
        Share(*posts);
    }
    if (popups) popups->ClosePopup();
}

void FbPostButton::Share(FacebookPost& posts) const {
    const auto token = engine::platform::Social::Get().AccessToken();
    const ConfigurationData* configuration = ConfigurationData::Instance();
    if (!token || !configuration || !configuration->pokerConfiguration) {
        engine::Log::Info(std::string(FbPostName(key)) +
                          " not shared: no social sign-in or no configuration");
        return;
    }
    // Missing user info leaves the name empty and the level 0, and a missing directory leaves the
    // club unset; the post is still made from what there is.
    ShareData data;
    data.winner = userName;
    data.stringData = stringData;
    data.description = description;
    data.postImgUrl = postImgUrl;
    if (const PlayerHolder* holder = PlayerHolder::Instance(); holder && holder->userInfo()) {
        data.userName = holder->userInfo()->userName;
        data.level = holder->userInfo()->level;
    }
    if (const DirectoryHolder* directory = DirectoryHolder::Instance();
        directory && directory->userData)
        data.club = directory->userData->club;
    auto post = MakeSharePost(key, token->userId, posts.feedDataList,
                              *configuration->pokerConfiguration, data);
    if (!post) {
        engine::Log::Info(std::string(FbPostName(key)) + " not shared: its texts are missing");
        return;
    }
    // The link is logged first, because the next line moves the post away.
    engine::Log::Info("msg.FeedLink: " + post->link);
    posts.PostFbMessage(std::move(*post));
}

void CaptureScreenPopUp::Start() {
    const FacebookPost* posts = services::Posts();
    engine::ui::Image* photo = ScreenPhoto.Get();
    // The capture has to exist before this popup starts, since the texture is read here and not
    // watched for later; without it the image keeps what the layout gave it.
    if (!photo || !posts || !posts->screenshotTexture) {
        engine::Log::Warning("the screenshot preview has no picture to show");
        return;
    }
    photo->SetSprite(engine::ui::Sprite::FromPixels("Screenshot", posts->screenshotTexture));
}

void RegisterPostComponents() {
    using engine::ui::ComponentRegistry;
    ComponentRegistry::Register<FbPostButton>("FbPostButton", [](auto& b) {
        std::vector<std::pair<std::string, FbPost>> kinds;
        // The bound is the last enumerator: a kind added behind brag needs this bound moved and a
        // name in kNames, or a layout cannot select it.
        for (int i = 0; i <= static_cast<int>(FbPost::brag); ++i)
            kinds.emplace_back(std::string(FbPostName(static_cast<FbPost>(i))),
                               static_cast<FbPost>(i));
        b.Enum("key", &FbPostButton::key, kinds);
        b.Field("inputField", &FbPostButton::inputField);
        b.Field("checkBox", &FbPostButton::checkBox);
        b.Field("userName", &FbPostButton::userName);
        b.Field("description", &FbPostButton::description);
        b.Field("postImgUrl", &FbPostButton::postImgUrl);
        b.Field("stringData", &FbPostButton::stringData);
        b.Handler("Click", &FbPostButton::Click);
    });
    ComponentRegistry::Register<CaptureScreenPopUp>(
        "CaptureScreenPopUp", [](auto& b) { b.Field("ScreenPhoto", &CaptureScreenPopUp::ScreenPhoto); });
}

/*
 * Fills the two gift popups from the string list each is opened with, and sends the player's
 * answer to a received gift. InitMessage checks the item count, writes the labels that exist and
 * starts the picture loads as coroutines. For a received gift it also keeps the gift id, which
 * Accept or Refuse later sends over the connection before Answered cleans up. The answer popup
 * only shows something, so it keeps no id and has no handlers.
 */
#include "economy/GiftPopups.h"

#include "core/Services.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "economy/GiftPages.h"
#include "engine/log/Log.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "net/ConnectionManager.h"
#include "ui/DataLoadManager.h"
#include "ui/GiftPictures.h"
#include "ui/PopupViewManager.h"

using engine::Log;

namespace {

// Starts a picture download as a coroutine of the popup, under a task name of its own for each
// picture. With no image in the layout, no loader or an empty address it does nothing, so callers
// pass optional values on unchecked.
void Load(engine::Component& owner, const engine::Ref<engine::ui::Image>& image,
          const std::string& url, const char* task) {
    DataLoadManager* pictures = DataLoadManager::Instance();
    if (!image || !pictures || url.empty()) return;
    owner.StartCoroutine(
        pictures->LoadPhoto(url, engine::Ref<engine::GameObject>(&image->gameObject())), task);
}

}  // namespace

void NewGiftPopUp::InitMessage(WindowState, const std::vector<std::string>& msg) {
    // Items 0 to 4 are read below without further checks, so a shorter list has to stop here,
    // before anything in the popup is changed.
    if (msg.size() < 5) {
        Log::Warning("received-gift popup without its five items");
        return;
    }
    urlPath = gifts::ConfiguredAddress().value_or("");
    Load(*this, photo, msg[0], "LoadSender");
    const PlayerHolder* holder = PlayerHolder::Instance();
    // Stays null while there is no holder or no user data; the player's name is then made from an
    // empty string and his photo is not loaded.
    const UserInfo* own = holder && holder->userInfo() ? &*holder->userInfo() : nullptr;
    if (playerName) {
        playerName->SetWrittenText(gifts::ShownName(own ? own->userName : "", gifts::kPopupNameLetters));
        Load(*this, senderPhoto, msg[0], "LoadSenderPhoto");
    }
    if (senderName) {
        senderName->SetWrittenText(gifts::ShownName(msg[1], gifts::kPopupNameLetters));
        Load(*this, recipientPhoto, own ? own->photo : "", "LoadOwnPhoto");
    }
    // PictureUrl may give no address for the base address and picture name; the image then keeps
    // what the layout gave it.
    if (std::optional<std::string> url = gifts::PictureUrl(urlPath, msg[2]))
        Load(*this, image, *url, "LoadGift");
    if (gift) gift->SetWrittenText(msg[3]);
    // Kept as a copy because the answer comes from a later tap, when msg is no longer at hand.
    giftId = msg[4];
}

void NewGiftPopUp::Accept() {
    if (ConnectionManager* connection = services::Connection())
        connection->AcceptGift(giftId);
    else
        Log::Error("no connection manager: the gift's acceptance is not sent");
    // Runs whether or not the answer could be sent, so the popup closes in both cases.
    Answered();
}

void NewGiftPopUp::Refuse() {
    if (ConnectionManager* connection = services::Connection())
        connection->RefuseGift(giftId);
    else
        Log::Error("no connection manager: the gift's refusal is not sent");
    Answered();
}

void NewGiftPopUp::Answered() {
    // The pending gift is removed by its id first, while the popup that owns giftId is still open;
    // closing comes last.
    if (DirectoryHolder* directory = DirectoryHolder::Instance()) directory->RemoveGift(giftId);
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->ClosePopup();
}

namespace {

// The name up to its first blank; the whole name when it has none or begins with one.
std::string UpToFirstBlank(const std::string& name) {
    // "Ann Lee" gives "Ann", while " Ann" stays whole, since a cut at position 0 would leave an
    // empty name.
    const std::size_t blank = name.find(' ');
    return blank == std::string::npos || blank == 0 ? name : name.substr(0, blank);
}

void ShowPlain(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* shown = label.Get())
        shown->SetWrittenText(text);
}

}  // namespace

void NotificationPopUp::InitMessage(WindowState state, const std::vector<std::string>& msg) {
    if (msg.size() < 4) {
        Log::Warning("gift answer popup without its four items");
        return;
    }
    urlPath = gifts::ConfiguredAddress().value_or("");
    const bool accepted = state == WindowState::Gift_Accepted;
    const bool declined = state == WindowState::Gift_Declined;
    if (engine::ui::Image* shown = sign.Get()) {
        // Another state is logged here, takes the sprite off the sign and leaves nameHolder as it
        // was; the remaining labels and pictures are filled all the same.
        if (!accepted && !declined) Log::Error("Invalid sprite key!");
        shown->sprite = accepted ? acceptedSprite : declined ? declinedSprite : nullptr;
    }
    // The short label gets the first word only, the sentence the full name: "Ann Lee" shows as
    // "Ann" beside "Ann Lee accepted your gift!".
    ShowPlain(playerName, UpToFirstBlank(msg[0]));
    if (accepted) ShowPlain(nameHolder, msg[0] + " accepted your gift!");
    if (declined) ShowPlain(nameHolder, msg[0] + " refused your gift!");
    Load(*this, playerPhoto, msg[1], "LoadPlayerPhoto");
    ShowPlain(giftName, msg[2]);
    if (std::optional<std::string> url = gifts::PictureUrl(urlPath, msg[3]))
        Load(*this, giftImage, *url, "LoadGift");
}

// Lists the members a layout can fill, by name. urlPath and giftId are left out because
// InitMessage sets them, and Accept and Refuse are reached through their handler names.
void RegisterGiftPopupComponents() {
    engine::ui::ComponentRegistry::Register<NotificationPopUp>("NotificationPopUp", [](auto& b) {
        b.Field("playerName", &NotificationPopUp::playerName);
        b.Field("nameHolder", &NotificationPopUp::nameHolder);
        b.Field("giftName", &NotificationPopUp::giftName);
        b.Field("playerPhoto", &NotificationPopUp::playerPhoto);
        b.Field("giftImage", &NotificationPopUp::giftImage);
        b.Field("sign", &NotificationPopUp::sign);
        b.Field("acceptedSprite", &NotificationPopUp::acceptedSprite);
        b.Field("declinedSprite", &NotificationPopUp::declinedSprite);
    });
    engine::ui::ComponentRegistry::Register<NewGiftPopUp>("NewGiftPopUp", [](auto& b) {
        b.Field("photo", &NewGiftPopUp::photo);
        b.Field("senderPhoto", &NewGiftPopUp::senderPhoto);
        b.Field("recipientPhoto", &NewGiftPopUp::recipientPhoto);
        b.Field("image", &NewGiftPopUp::image);
        b.Field("senderName", &NewGiftPopUp::senderName);
        b.Field("playerName", &NewGiftPopUp::playerName);
        b.Field("gift", &NewGiftPopUp::gift);
        b.Handler("Accept", &NewGiftPopUp::Accept);
        b.Handler("Refuse", &NewGiftPopUp::Refuse);
    });
}

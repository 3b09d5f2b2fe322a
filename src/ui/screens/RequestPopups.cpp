/*
 * Fills the request popups from the list of texts they are opened with, and turns their buttons
 * into an answer or a plain close. Each InitMessage checks the list's size before indexing it; a
 * short list is logged and leaves the popup unfilled. Button handlers are joined in OnEnable and
 * left in OnDisable with the same handler, and they end in CloseCurrentPopup, which goes through
 * the popup manager.
 */
#include "ui/screens/RequestPopups.h"

#include "core/EventManager.h"
#include "core/Services.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/ui/ButtonListening.h"
#include "engine/ui/RichText.h"
#include "ui/DataLoadManager.h"
#include "ui/PopupViewManager.h"

namespace {

// Loads the picture into the photo on the popup's own object, so the download ends with the
// popup.
void LoadPhoto(engine::Component& owner, const std::string& url,
               const engine::Ref<engine::GameObject>& photo) {
    // Without a loader, a photo object or an address, the photo stays as it was.
    DataLoadManager* loader = DataLoadManager::Instance();
    if (!loader || !photo || url.empty()) return;
    owner.StartCoroutine(loader->LoadPhoto(url, photo, {}), "LoadPhoto");
}

void CloseCurrentPopup() {
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->ClosePopup();
}

// A text that another player or the server wrote, never read as markup.
void ShowPlain(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* shown = label.Get())
        shown->SetWrittenText(text);
}

}  // namespace

void BuddyRequestPopUp::InitMessage(WindowState, const std::vector<std::string>& msg) {
    // Only index 2 is read, so three texts are enough even when the names are absent.
    if (msg.size() < 3) {
        engine::Log::Error("expected the sender id in the third text");
        return;
    }
    senderId = msg[2];
}

// PvpGameRequestPopUp ---------------------------------------------------------------------------

void PvpGameRequestPopUp::InitMessage(WindowState, const std::vector<std::string>& msg) {
    if (msg.size() < 4) {
        engine::Log::Error("expected four texts");
        return;
    }
    aaid = msg[2];
    // Answer sends to the front of this list, and an empty list tells it that no complete message
    // arrived.
    receivers = {msg[3]};
    LoadPhoto(*this, msg[0], senderPhoto);
    LoadPhoto(*this, msg[1], playerPhoto);
}

void PvpGameRequestPopUp::OnEnable() {
    engine::ui::ListenToClicks(acceptButton.Get(), this, &PvpGameRequestPopUp::AcceptButton_OnClick,
                               true);
    // Three ways to refuse share one handler. The list holds the members' addresses, so no Ref is
    // copied.
    for (const auto* button : {&ignoreButton, &closeButton, &bgButton})
        engine::ui::ListenToClicks(button->Get(), this, &PvpGameRequestPopUp::IgnoreButton_OnClick,
                                   true);
}

void PvpGameRequestPopUp::OnDisable() {
    engine::ui::ListenToClicks(acceptButton.Get(), this, &PvpGameRequestPopUp::AcceptButton_OnClick,
                               false);
    for (const auto* button : {&ignoreButton, &closeButton, &bgButton})
        engine::ui::ListenToClicks(button->Get(), this, &PvpGameRequestPopUp::IgnoreButton_OnClick,
                                   false);
}

// Sends at most one answer. answered_ is set before the send, so a second tap, or a call that
// comes back here while the bus runs its handlers, returns at the top. Without a receiver or a bus
// nothing is sent, but the popup still closes.
void PvpGameRequestPopUp::Answer(bool accepted) {
    if (answered_) return;
    if (receivers.empty()) {
        engine::Log::Warning("a challenge without its challenger: closed unanswered");
    } else if (EventManager* bus = services::Bus()) {
        answered_ = true;
        bus->SendPvpAnswer(receivers.front(), aaid, accepted);
    }
    CloseCurrentPopup();
}

// PvpGameRequestWaitPopUp -----------------------------------------------------------------------

void PvpGameRequestWaitPopUp::InitMessage(WindowState, const std::vector<std::string>& msg) {
    if (msg.size() < 2) {
        engine::Log::Warning("expected both players' photos");
        return;
    }
    // Here the own player is the challenger, so senderPhoto takes the own photo, the reverse of
    // PvpGameRequestPopUp.
    LoadPhoto(*this, msg[0], senderPhoto);
    LoadPhoto(*this, msg[1], playerPhoto);
}

// PvpFailButton ---------------------------------------------------------------------------------

void PvpFailButton::OnEnable() {
    engine::ui::ListenToClicks(engine::ui::OwnButton(*this, component), this,
                               &PvpFailButton::OnClick, true);
}

void PvpFailButton::OnDisable() {
    engine::ui::ListenToClicks(component.Get(), this, &PvpFailButton::OnClick, false);
}

void PvpFailButton::OnClick() {
    // Set before the close, so the flag is already there for whatever runs as the popup goes.
    // Without a holder the popup closes all the same.
    if (PlayerHolder* holder = PlayerHolder::Instance()) holder->pvpFailed = true;
    CloseCurrentPopup();
}

// PlayInvitePopUp -------------------------------------------------------------------------------

void PlayInvitePopUp::InitMessage(WindowState, const std::vector<std::string>& msg) {
    // The invite's id, the fifth text, is not read, so four are enough.
    if (msg.size() < 4) {
        engine::Log::Warning("expected the inviter, the game, the room and a photo, got " +
                             std::to_string(msg.size()) + " texts");
        return;
    }
    ShowPlain(senderName, msg[0] + " invites you to play");
    ShowPlain(gameType, msg[1] + "at");
    ShowPlain(roomType, msg[2]);
    LoadPhoto(*this, msg[3], photo);
}

void PlayInvitePopUp::OnEnable() {
    for (const auto* button : {&ignoreButton, &acceptButton})
        engine::ui::ListenToClicks(button->Get(), this, &PlayInvitePopUp::Answered, true);
}

void PlayInvitePopUp::OnDisable() {
    for (const auto* button : {&ignoreButton, &acceptButton})
        engine::ui::ListenToClicks(button->Get(), this, &PlayInvitePopUp::Answered, false);
}

void PlayInvitePopUp::Answered() {
    CloseCurrentPopup();
}

/*
 * Loads the options page's toggles from their stored values and writes the player's choices back.
 * The values live in two places: the buddy-request and table-gift blocks in the account settings
 * in memory, with changes sent over the connection, and the chat block and auto-rebuy in local
 * preferences. Start reads them all once, and OptionsCheckbox routes later changes to the matching
 * save.
 */
#include "social/OptionsView.h"

#include "core/EventManager.h"
#include "core/Services.h"
#include "core/holders/DirectoryHolder.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "net/ApplicationControl.h"
#include "net/ConnectionManager.h"
#include "table/LeftUIController.h"
#include "table/RightUIController.h"

namespace {

bool StoredOn(std::string_view key) {
    const engine::Prefs& prefs = engine::Prefs::Get();
    return prefs.HasKey(key) && prefs.GetInt(key) != 0;
}

// Creates the settings record when the user data has none, so even a getter may add one with
// default values. Null means there is no directory or user data yet. The pointer leads into that
// user data and should not be kept.
Settings* AccountSettings() {
    DirectoryHolder* directory = DirectoryHolder::Instance();
    if (!directory || !directory->userData) return nullptr;
    if (!directory->userData->settings) directory->userData->settings.emplace();
    return &*directory->userData->settings;
}

// Set without notifying, so that loading the page does not look like a player's change and send
// the blocks out again.
void SetOn(const engine::Ref<engine::ui::Toggle>& toggle, bool isOn) {
    if (toggle) toggle->SetIsOnWithoutNotify(isOn);
}

}  // namespace

void OptionsViewController::Awake() {
    // The instance is the page that woke last.
    instance_ = this;
}

void OptionsViewController::Start() {
    CheckRebuy(GetAutorebuy());
    CheckBlockBuddyRequest(GetBlockBuddyRequest());
    CheckBlockTableGift(GetBlockTableGift());
    SetOn(blockChat, GetBlockChat());
    const ApplicationControl* application = ApplicationControl::Listed();
    const bool sitAndGo = application && application->GetCurrentRoom() == CurrentRoom::SitnGo;
    if (autoRebuy) {
        autoRebuy->interactable = !sitAndGo;
        // Comes after CheckRebuy so that it overrides the loaded value. Only the display is
        // switched off; the stored choice is kept for other rooms.
        if (sitAndGo) autoRebuy->SetIsOnWithoutNotify(false);
    }
    if (autorebutText)
        autorebutText->color = sitAndGo ? engine::ui::Color{0.5f, 0.5f, 0.5f, 1}
                                        : engine::ui::Color{1, 1, 1, 1};
}

void OptionsViewController::SaveBlockBuddyRequest(bool isOn) {
    // With no user data this step is skipped, yet the request is still sent. With no connection
    // the new value stays in memory and an error is logged.
    if (Settings* settings = AccountSettings()) settings->block_requests = isOn ? 1 : 0;
    if (ConnectionManager* connection = services::Connection())
        connection->BlockBuddyRequest(isOn);
    else
        engine::Log::Error("no connection manager: the buddy-request block is not sent");
}

void OptionsViewController::SaveBlockTableGift(bool isOn) {
    if (Settings* settings = AccountSettings()) settings->block_gifts = isOn ? 1 : 0;
    if (ConnectionManager* connection = services::Connection())
        connection->BlockSendGift(isOn);
    else
        engine::Log::Error("no connection manager: the table-gift block is not sent");
}

void OptionsViewController::SaveBlockChat(bool isOn) {
    // The chat block stays in local preferences; nothing is sent to the account server.
    engine::Prefs::Get().SetInt(RightUIController::kBlockChatKey, isOn ? 1 : 0);
}

bool OptionsViewController::GetAutorebuy() {
    return StoredOn(LeftUIController::kAutoRebuyKey);
}

bool OptionsViewController::GetBlockChat() {
    return StoredOn(RightUIController::kBlockChatKey);
}

bool OptionsViewController::GetShowMuck() {
    const bool show = StoredOn(LeftUIController::kShowMuckKey);
    engine::Log::Info(std::string("ShowMuck: ") + (show ? "true" : "false"));
    return show;
}

bool OptionsViewController::GetBlockBuddyRequest() {
    const Settings* settings = AccountSettings();
    // Missing account settings read as not blocked.
    return settings && settings->block_requests != 0;
}

bool OptionsViewController::GetBlockTableGift() {
    const Settings* settings = AccountSettings();
    return settings && settings->block_gifts != 0;
}

void OptionsViewController::CheckRebuy(bool isOn) {
    SetOn(autoRebuy, isOn);
}

void OptionsViewController::CheckBlockBuddyRequest(bool isOn) {
    SetOn(blockBuddyRequest, isOn);
}

void OptionsViewController::CheckBlockTableGift(bool isOn) {
    SetOn(blockTableGift, isOn);
}

void OptionsCheckbox::Click(bool isOn) {
    switch (ident) {
        case Ident::BlockBuddyRequest:
            OptionsViewController::SaveBlockBuddyRequest(isOn);
            return;
        case Ident::BlockTableGift:
            OptionsViewController::SaveBlockTableGift(isOn);
            return;
        case Ident::BlockChat:
            // The chat block leaves the switch for the steps below, while the other two have
            // already returned.
            break;
    }
    // The table's chat hears it before it is stored.
    if (EventManager* bus = services::Bus()) bus->LockChat(isOn);
    // Stored even when there is no event bus to tell the table.
    OptionsViewController::SaveBlockChat(isOn);
}

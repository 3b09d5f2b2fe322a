/*
 * Carries out the entries of two menus and keeps the in-game menu's visibility and sound picture
 * up to date. A click reaches a component, which hands its entry to RunPanelEntry or
 * RunGameMenuEntry; these open a popup, ask for the profile or open a web page. The panel closes
 * after whichever entry was clicked, while the in-game menu closes when RunGameMenuEntry returns
 * true, on the bus's close event or when the player's turn comes. Managers and services are looked
 * up at the moment of use, and a step whose object is absent is skipped.
 */
#include "lobby/MenuEntries.h"

#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "core/Services.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/ButtonListening.h"
#include "engine/ui/Layout.h"
#include "net/ConnectionManager.h"
#include "ui/BuyChipsPage.h"
#include "ui/PopupViewManager.h"
#include "ui/ResourcesLoader.h"
#include "ui/WebLink.h"
#include "ui/screens/MenuButtonController.h"

using engine::Log;

namespace lobby {
namespace {

// Told when an entry's screen is not part of this client yet.
constexpr const char* kNotAvailable = "This screen is not available yet";

// Opens the popup of that kind in that state; when the client has no layout for the kind, a
// message says so instead, so that the entry never leads nowhere.
void OpenOrTell(WindowType type, WindowState state = WindowState::Null) {
    PopupViewManager* popups = PopupViewManager::Instance();
    if (!popups) return;
    const ResourcesLoader* layouts = services::Layouts();
    // Without the layouts service the check is passed over and the popup is opened anyway; only a
    // layout looked up and not found leads to the message.
    if (layouts &&
        !engine::ui::LayoutLibrary::Instance().Exists(layouts->PathOf(layouts->popUp, type))) {
        Log::Warning(std::string("no screen for ") + std::string(WindowTypeName(type)));
        popups->OpenPopup(WindowType::ViewMessage, WindowState::Null, {kNotAvailable});
        return;
    }
    popups->OpenPopup(type, state, {});
}

// Asks for the own profile, whose reply opens the profile popup on that page.
void OpenProfile(ProfilePage page) {
    // The page is stored before the request goes out, so that it is already in place when the
    // reply opens the popup.
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->profilePage = page;
    if (ConnectionManager* connection = services::Connection())
        connection->GetProfile();
    else
        Log::Error("no connection manager: the profile is not asked for");
}

// The support page: the page of the first configured app of the social network that has one.
void OpenSupportPage() {
    const ConfigurationData* data = ConfigurationData::Instance();
    const auto& loaded = data ? data->pokerConfiguration : nullptr;
    if (!loaded || !loaded->apps) return;
    for (const auto& app : loaded->apps->apps) {
        // Apps of other networks and apps with an empty page address are passed over. When no app
        // is left, nothing opens and nothing is logged.
        if (app.network != "facebook" || app.page_url.empty()) continue;
        OpenWebLink(app.page_url);
        return;
    }
}

// Decides the picture the menu starts with; music alone counts as on.
bool SoundOn(AudioState state) {
    return state == AudioState::PlayAll || state == AudioState::PlayMusic;
}

}  // namespace

std::string FanPageUrl() {
    return engine::Prefs::Get().GetString(kFanPageKey, kDefaultFanPageUrl);
}

void RunPanelEntry(MenuButtonName name, engine::World& world) {
    switch (name) {
        case MenuButtonName::Back:
            // Nothing to run here: MenuButton::OnButtonClick closes the panel once this returns,
            // and that is the whole effect of Back.
            return;
        case MenuButtonName::OpenProfile:
            return OpenProfile(ProfilePage::Profile);
        case MenuButtonName::BuyChips:
            OpenBuyChipsPage(world);
            return;
        case MenuButtonName::Achievements:
            return OpenProfile(ProfilePage::Achievement);
        case MenuButtonName::Support:
            return OpenSupportPage();
        case MenuButtonName::Settings:
            return OpenOrTell(WindowType::Settings);
        case MenuButtonName::BuyVip:
            return OpenOrTell(WindowType::BuyChips, WindowState::BuyVip);
    }
}

// The result speaks only of the menu, not of success: a profile entry without a connection logs an
// error and still returns true, so the menu closes.
bool RunGameMenuEntry(MenuButtonIdent ident, engine::World&, engine::ui::Image* sprite) {
    switch (ident) {
        case MenuButtonIdent::FunPage:
            OpenWebLink(FanPageUrl());
            return true;
        case MenuButtonIdent::BuyChips:
            // Chips and VIP share one popup type, and the state tells them apart.
            OpenOrTell(WindowType::BuyChips, WindowState::BuyChips);
            return true;
        case MenuButtonIdent::BuyVIP:
            OpenOrTell(WindowType::BuyChips, WindowState::BuyVip);
            return true;
        case MenuButtonIdent::HandHistory:
            OpenProfile(ProfilePage::Combinations);
            return true;
        case MenuButtonIdent::Subscribe:
            return false;
        case MenuButtonIdent::Achievements:
            OpenProfile(ProfilePage::Achievement);
            return true;
        case MenuButtonIdent::CreateClub:
            OpenOrTell(WindowType::ProClubManager_StartPage);
            return true;
        case MenuButtonIdent::Support:
            // Unlike the panel's support entry, which opens a web page, this one opens a popup.
            OpenOrTell(WindowType::SendSupportTicket);
            return true;
        case MenuButtonIdent::Sound: {
            AudioManager* audio = AudioManager::Instance();
            if (!audio) return false;
            // Only the sound state in memory: nothing is stored or sent.
            const bool on = audio->State() != AudioState::PlayAll;
            // PlayAll goes to MuteAll and any other state goes to PlayAll, so two clicks starting
            // from PlayAll end at PlayAll again.
            audio->SetState(on ? AudioState::PlayAll : AudioState::MuteAll);
            if (sprite) sprite->SetSprite(on ? kSoundOnSprite : kSoundOffSprite);
            // The menu stays open, so the redrawn picture remains in view and a second click can
            // switch back.
            return false;
        }
        case MenuButtonIdent::CloseMenu:
            return true;
        case MenuButtonIdent::Leaderboard:
            OpenOrTell(WindowType::Leaderboard);
            return true;
        case MenuButtonIdent::Options:
            OpenOrTell(WindowType::Options, WindowState::HelpSupport);
            return true;
        case MenuButtonIdent::Profile:
            OpenProfile(ProfilePage::Profile);
            return true;
    }
    return false;
}

void MenuButton::OnEnable() {
    engine::ui::ListenToClicks(engine::ui::OwnButton(*this, button), this,
                               &MenuButton::OnButtonClick, true);
}

void MenuButton::OnDisable() {
    // Relies on OnEnable having filled `button`, so that the listener is taken off the same button
    // it was put on.
    engine::ui::ListenToClicks(button.Get(), this, &MenuButton::OnButtonClick, false);
}

void MenuButton::OnButtonClick() {
    RunPanelEntry(m_name, world());
    // Runs after the entry whatever its outcome, so the panel also closes when the entry found
    // nothing to open.
    if (MenuButtonController* panel = MenuButtonController::Instance()) panel->SetActive(false);
}

void OpenMenu::Click() {
    if (EventManager* bus = services::Bus()) bus->SendOnMenu(true);
}

void MenuButtonLogic::Awake() {
    if (EventManager* bus = services::Bus()) {
        bus->PlayTurnEvent.Add(this, &MenuButtonLogic::TurnHandler);
        bus->OnCloseMenu.Add(this, &MenuButtonLogic::CloseMenu);
        // Set only when both handlers were added; if there was no bus at this point, OnDestroy has
        // nothing to remove.
        subscribed_ = true;
    }
}

void MenuButtonLogic::OnDestroy() {
    if (!subscribed_) return;
    // No pointer to the bus is kept, so it is looked up again; if it is gone by now, the removal
    // is skipped.
    if (EventManager* bus = services::Bus()) {
        bus->PlayTurnEvent.Remove(this, &MenuButtonLogic::TurnHandler);
        bus->OnCloseMenu.Remove(this, &MenuButtonLogic::CloseMenu);
    }
}

void MenuButtonLogic::Click() {
    if (RunGameMenuEntry(buttonIdent, world(), sprite.Get())) CloseMenu();
}

// The handlers stay on the bus from Awake to OnDestroy, not just while the menu is shown, so this
// can also run when the menu is already hidden.
void MenuButtonLogic::CloseMenu() {
    if (engine::GameObject* shown = menu.Get()) shown->SetActive(false);
}

void MenuButtonLogic::TurnHandler(int id) {
    const PlayerHolder* holder = PlayerHolder::Instance();
    // With an own id of 7, a turn event for 3 leaves the menu open and one for 7 closes it. Before
    // the player's info is loaded no turn closes it.
    if (holder && holder->info && holder->info->id == id) CloseMenu();
}

void GameMenu::Start() {
    const AudioManager* audio = AudioManager::Instance();
    // Without an audio manager the entries start with the sound-off picture.
    const bool on = audio && SoundOn(audio->State());
    for (const auto& entry : menuButton)
        if (entry && entry->buttonIdent == MenuButtonIdent::Sound && entry->sprite)
            entry->sprite->SetSprite(on ? kSoundOnSprite : kSoundOffSprite);
}

void OpenOptions::Click() {
    engine::GameObject* shown = menu.Get();
    if (!shown) return;
    shown->SetActive(!shown->activeSelf());
    // The state was flipped just above, so this is the menu's new state: hiding ends here, and
    // only showing goes on to the chat and the alert sound.
    if (!shown->activeSelf()) return;
    PopupViewManager* popups = PopupViewManager::Instance();
    if (popups) popups->ClosePlayerChat();
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFX_WithoutStop(AudioClipName::Alert, 0);
    if (popups) popups->ClosePlayerChat();
}

}  // namespace lobby

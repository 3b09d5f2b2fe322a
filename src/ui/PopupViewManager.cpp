/*
 * Opens, stacks, hides and closes the game's popups. A request records its name in openedType and
 * starts WaitAndView, which builds the popup and lets Place decide whether it is shown or waits.
 * openedGamePopup is the current popup, _stack holds those set aside, and gamePopUpHolder lists
 * the built ones that can be searched and removed by kind. ClosePopup goes back through _stack,
 * while removals by kind go through DestroyHeld and MakeLastHeldCurrent, which use
 * gamePopUpHolder. Destroyed popups may linger in these lists, so handles are read through
 * Present.
 */
#include "ui/PopupViewManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "core/Services.h"
#include "data/records/TextLimits.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Utf8.h"
#include "ui/ApplicationFlags.h"
#include "ui/IPopUpMsg.h"
#include "ui/ResourcesLoader.h"
#include "ui/TableInterfaces.h"
#include "ui/screens/ClubPages.h"
#include "ui/screens/MenuButtonController.h"
#include "ui/screens/RequestPopups.h"

namespace {

using PopupRef = engine::Ref<engine::GameObject>;

// A handle whose popup still exists and is not waiting for its destruction at the end of the
// frame: what the rules below call "not absent".
engine::GameObject* Present(const PopupRef& popUp) {
    // Destroy takes effect at the end of the frame, so until then the handle still yields an
    // object that must not count as shown.
    engine::GameObject* object = popUp.Get();
    return object && !object->IsDestroyPending() ? object : nullptr;
}

bool Contains(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

// Kinds that are dropped while the player is at a table.
bool RefusedAtTable(WindowType type) {
    return type == WindowType::ViewMessage || type == WindowType::NewAchievement ||
           type == WindowType::LevelUp || type == WindowType::NewGift ||
           type == WindowType::Buddy_Request;
}

// The opening sound of a popup, chosen by its exact name.
AudioClipName OpeningSound(std::string_view name) {
    // A name without an entry gets the Alert sound: "NewGift" plays Gift, "LevelUp" plays Alert.
    struct Entry {
        std::string_view kind;
        AudioClipName clip;
    };
    static constexpr std::array<Entry, 7> kSounds = {{
        {"CaptureScreen", AudioClipName::Camera},
        {"DailyBonus", AudioClipName::DailyBonus},
        {"GetTimeBonus", AudioClipName::TimeBonus},
        {"NewGift", AudioClipName::Gift},
        {"JackpotWinner", AudioClipName::Qz_poker_JackPotWinner},
        {"BuyNow", AudioClipName::NoMoney},
        {"NewAchievement", AudioClipName::Achievement},
    }};
    for (const Entry& entry : kSounds)
        if (entry.kind == name) return entry.clip;
    return AudioClipName::Alert;
}

template <class Component>
bool Carries(const PopupRef& popUp) {
    engine::GameObject* object = Present(popUp);
    return object && object->GetComponent<Component>() != nullptr;
}

}  // namespace

void PopupViewManager::Awake() {
    Singleton::Awake();
    // The token is kept so that OnDestroy can take the handler off again; the handler uses this
    // object.
    unloadToken_ = UnloadResources.Add([this] { world().UnloadUnusedAssets(); });
}

void PopupViewManager::Start() {
    // Filled before the bus is looked up, so the names are there even when no events can be heard.
    jackpotCombination = {
        {"HC", "High Card"},       {"1P", "One Pair"},       {"2P", "Two Pairs"},
        {"3K", "Three Of A Kind"}, {"S", "Straight"},        {"F", "Flush"},
        {"FH", "Full House"},      {"4K", "Four Of A Kind"}, {"SF", "Straight Flush"},
        {"RF", "Royal Flush"},
    };
    bus_ = services::Bus();
    if (!bus_) {
        engine::Log::Error("no event bus: the manager hears no events");
        return;
    }
    // Each handler added here is removed in OnDestroy; the two lists must be kept in step.
    bus_->PlayTurnEvent.Add(this, &PopupViewManager::PlayTurnEvent);
    bus_->OnPlayState.Add(this, &PopupViewManager::OnPlayState);
    bus_->OnAnnouncement.Add(this, &PopupViewManager::OnAnnouncement);
    bus_->OnSleep.Add(this, &PopupViewManager::OnSleep);
    bus_->OnServerReboot.Add(this, &PopupViewManager::OnServerReboot);
    bus_->OnLockChat.Add(this, &PopupViewManager::OnLockChat);
}

void PopupViewManager::OnDestroy() {
    UnloadResources.Remove(unloadToken_);
    // The bus dies with the locator; when that has gone first there is nothing to leave.
    if (!bus_ || services::Bus() != bus_) return;
    bus_->PlayTurnEvent.Remove(this, &PopupViewManager::PlayTurnEvent);
    bus_->OnPlayState.Remove(this, &PopupViewManager::OnPlayState);
    bus_->OnAnnouncement.Remove(this, &PopupViewManager::OnAnnouncement);
    bus_->OnSleep.Remove(this, &PopupViewManager::OnSleep);
    bus_->OnServerReboot.Remove(this, &PopupViewManager::OnServerReboot);
    bus_->OnLockChat.Remove(this, &PopupViewManager::OnLockChat);
}

// Opening
// ------------------------------------------------------------------------------------------

void PopupViewManager::OpenPopup(WindowType type) {
    engine::Log::Info("Open popup with type " +
                      std::string(WindowTypeName(type)));
    // Refused before Request, so a dropped popup leaves no name in openedType and does not hide
    // the menu panel.
    if (AtTable() && RefusedAtTable(type)) return;
    Request(type, std::nullopt);
}

void PopupViewManager::OpenPopup(WindowType type, WindowState state, std::vector<std::string> msg) {
    if (AtTable()) {
        // At a table a message becomes a red chat line made from its first string; the state and
        // further strings are not used.
        if (type == WindowType::ViewMessage) {
            if (msg.empty()) {
                engine::Log::Warning(
                    "a message without text: nothing to post");
            } else if (EventManager* bus = services::Bus()) {
                bus->SendChatMsg(ChatData(msg[0], TextColor::red));
            }
            return;
        }
        if (RefusedAtTable(type)) return;
    }
    engine::Log::Info("Open popup with message " +
                      std::string(WindowTypeName(type)));
    // An empty msg still counts as data, so InitMessage is called for it, unlike for a popup
    // opened by type alone.
    Request(type, PopupData{state, std::move(msg)});
}

void PopupViewManager::Request(WindowType type, std::optional<PopupData> data) {
    // The name is recorded before the popup exists and stands for a sound still to be played;
    // PlaySound uses it up, and CheckOpenedType drops it when the popup goes unheard.
    openedType.emplace_back(WindowTypeName(type));
    StartCoroutine(WaitAndView(type, std::move(data)), "WaitAndView");
    HideMenuPanel();
}

void PopupViewManager::HideMenuPanel() const {
    MenuButtonController* menu = MenuButtonController::Instance();
    if (menu && !menu->isActive) menu->HidePanel();
}

engine::Task PopupViewManager::WaitAndView(WindowType type, std::optional<PopupData> data) {
    CheckPopupList();
    // Popups wait while the table shows a result, except SitIn, BuyChips and an SNG_Winner without
    // data.
    const bool waitsForResults = type != WindowType::SitIn && type != WindowType::BuyChips &&
                                 (data || type != WindowType::SNG_Winner);
    if (waitsForResults) {
        for (;;) {
            // Looked up again each frame, because the table may close during the wait; that ends
            // the wait as well.
            const TableManagerFlags* table = TableManager();
            if (!table || table->gameState != GameState::ViewResult) break;
            co_await engine::NextFrame();
        }
    }
    co_await engine::EndOfFrame();

    // These two kinds, opened without data, replace a held popup of the same kind instead of
    // piling up behind it.
    if (!data && (type == WindowType::ProfileRoot || type == WindowType::GiftsShop))
        RemovePopupFromStackFromType(type);

    ResourcesLoader* loader = services::Layouts();
    engine::GameObject* popUp = loader ? loader->GetPopUp(type) : nullptr;
    if (!popUp) co_return;
    if (data) {
        if (auto* receiver = popUp->GetComponent<IPopUpMsg>())
            receiver->InitMessage(data->state, data->msg);
    }
    // Runs before the popup joins gamePopUpHolder, so the searches in CheckTypeAndClose see only
    // earlier popups.
    Place(type, *popUp);
    // A SitNGoWinnerPopup opened without data is not held, so the removals by kind and
    // ClearGamePopupsList do not reach it.
    if (data || !popUp->GetComponent<SitNGoWinnerPopup>()) gamePopUpHolder.emplace_back(popUp);

    const TableManagerFlags* table = TableManager();
    // During the player's move the current popup is hidden at once and its name stays in
    // openedType, so its sound is played when HidePopup(false) brings it back.
    if (table && table->userMove) {
        HidePopup(true);
    } else {
        ShowPopupEvent(true);
        // The sound is that of the current popup. If the new one was stacked, the current one has
        // usually used up its name and nothing is heard.
        if (engine::GameObject* current = Present(openedGamePopup)) PlaySound(current->name());
    }
}

// Shows the new popup or sets it aside. With DailyBonus shown, LevelUp goes to the stack; Settings
// then takes over and DailyBonus is stacked above LevelUp. Closing Settings brings back
// DailyBonus, and closing that brings LevelUp.
void PopupViewManager::Place(WindowType type, engine::GameObject& popUp) {
    engine::GameObject* current = Present(openedGamePopup);
    if (!current) {
        openedGamePopup = &popUp;
        return;
    }
    if (CheckTypeAndClose(type)) {
        AddToStack(popUp);
    } else {
        // CheckTypeAndClose may just have destroyed the current popup. The object lasts until the
        // end of the frame, and ClosePopup later drops its dead handle from the stack.
        AddToStack(*current);
        openedGamePopup = &popUp;
    }
}

// First tidies the held club popups for some kinds, then answers whether the new popup must wait:
// true sends it to the stack, false puts it in front of the current one.
bool PopupViewManager::CheckTypeAndClose(WindowType type) {
    switch (type) {
        case WindowType::ViewMessage: {
            std::optional<std::size_t> lastJoin;
            std::optional<std::size_t> lastCreate;
            for (std::size_t i = 0; i < gamePopUpHolder.size(); ++i) {
                if (Carries<JoinClub>(gamePopUpHolder[i]))
                    lastJoin = i;
                else if (Carries<CreateClub>(gamePopUpHolder[i]))
                    lastCreate = i;
            }
            // Puts the last JoinClub behind the last CreateClub: [Join, X, Create] becomes
            // [Create, X, Join]. The order matters because MakeLastHeldCurrent picks the last
            // entry.
            if (lastJoin && lastCreate && *lastJoin < *lastCreate)
                std::swap(gamePopUpHolder[*lastJoin], gamePopUpHolder[*lastCreate]);
            break;
        }
        case WindowType::ProClubManager_StartPage:
            for (std::size_t i = 0; i < gamePopUpHolder.size(); ++i) {
                if (!Carries<JoinClub>(gamePopUpHolder[i])) continue;
                // DestroyHeld erases the entry and shifts the later ones, so the loop must stop
                // here; only the first match is removed.
                DestroyHeld(i);
                break;
            }
            break;
        case WindowType::ProClubManager_FindClub:
            for (std::size_t i = 0; i < gamePopUpHolder.size(); ++i) {
                if (!Carries<CreateJoinClubPage>(gamePopUpHolder[i])) continue;
                DestroyHeld(i);
                break;
            }
            break;
        default:
            break;
    }

    // A kind that is not listed here waits behind the current popup, so a new kind that must come
    // to the front needs a case.
    switch (type) {
        case WindowType::SitDownError:
        case WindowType::BuyChips:
        case WindowType::ProfileRoot:
        case WindowType::ViewMessage:
        case WindowType::ProClubManager:
        case WindowType::ProClubManager_StartPage:
        case WindowType::ProClubManager_FindClub:
        case WindowType::ProClubManager_CreateClub:
        case WindowType::SendChips:
        case WindowType::NewChips:
        case WindowType::GiftsShop:
        case WindowType::Buddy_Notification:
        case WindowType::PvPGameRequest:
        case WindowType::Settings:
        case WindowType::FbLogout:
        case WindowType::LogOut:
        case WindowType::ChipsShop:
            return false;
        default:
            return true;
    }
}

// Only hides the popup: it stays in gamePopUpHolder and can still be found and destroyed by kind.
void PopupViewManager::AddToStack(engine::GameObject& popUp) {
    _stack.emplace_back(&popUp);
    popUp.SetActive(false);
}

void PopupViewManager::CheckOpenedType(const std::string& name) {
    // Takes out one entry only, so a second request of the same kind keeps its own sound.
    auto it = std::find(openedType.begin(), openedType.end(), name);
    if (it != openedType.end()) openedType.erase(it);
}

void PopupViewManager::PlaySound(const std::string& name) {
    auto it = std::find(openedType.begin(), openedType.end(), name);
    if (it == openedType.end()) return;
    // Erased before playing, so one request sounds once and showing the same popup again is
    // silent.
    openedType.erase(it);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFX_WithoutStop(OpeningSound(name), 0);
}

void PopupViewManager::CheckPopupList() {
    std::erase_if(gamePopUpHolder, [](const PopupRef& popUp) { return !Present(popUp); });
}

void PopupViewManager::View(WindowType, WindowState, const std::vector<std::string>&) {
    CheckPopupList();
}

// Closing
// ------------------------------------------------------------------------------------------

void PopupViewManager::ClosePopup() {
    if (engine::GameObject* current = Present(openedGamePopup)) {
        if (auto it = std::find(gamePopUpHolder.begin(), gamePopUpHolder.end(), current);
            it != gamePopUpHolder.end())
            gamePopUpHolder.erase(it);
        CheckOpenedType(current->name());
        // ClosePopup leaves the popup it brings back in the stack while it is shown, so that entry
        // is taken out here. If another popup was opened over it meanwhile, it stands there twice,
        // and the erase_if below drops the second entry.
        if (auto it = std::find(_stack.begin(), _stack.end(), current); it != _stack.end())
            _stack.erase(it);
        world().Destroy(*current);
    }
    std::erase_if(_stack, [](const PopupRef& popUp) { return !Present(popUp); });
    if (!_stack.empty()) {
        // Cannot be null: the entries that are gone or about to go have just been removed.
        engine::GameObject* top = _stack.back().Get();
        top->SetActive(true);
        openedGamePopup = top;
    } else {
        // Also when the stack held only popups destroyed meanwhile: nothing is shown any more.
        ShowPopupEvent(false);
    }
    world().UnloadUnusedAssets();
}

bool PopupViewManager::ContainPopup(WindowType type) const {
    const std::string_view kind = WindowTypeName(type);
    return std::any_of(gamePopUpHolder.begin(), gamePopUpHolder.end(),
                       [kind](const PopupRef& popUp) {
                           const engine::GameObject* object = Present(popUp);
                           // A part of the name is enough, so asking for "ProClubManager" also
                           // finds a popup named "ProClubManager_StartPage".
                           return object && Contains(object->name(), kind);
                       });
}

engine::GameObject* PopupViewManager::GetOpenedPopup() const {
    return Present(openedGamePopup);
}

// Hiding
// -------------------------------------------------------------------------------------------

void PopupViewManager::HidePopup(bool hide) {
    engine::GameObject* current = Present(openedGamePopup);
    if (!current) return;
    const std::string name = current->name();
    // Popups about logging out or a lost connection ignore both hiding and showing, so they stay
    // up during the player's move.
    const bool neverHidden = Contains(name, "LogOut") || Contains(name, "ConnectionError") ||
                             Contains(name, "CantLoginToServer") || Contains(name, "Disconnect");
    if (!neverHidden) {
        if (hide) {
            // SitIn and BuyChips stay visible through a hide unless hideAll is set.
            if (hideAll || !(Contains(name, "SitIn") || Contains(name, "BuyChips"))) {
                ShowPopupEvent(false);
                current->SetActive(false);
            }
        } else {
            ShowPopupEvent(true);
            PlaySound(name);
            current->SetActive(true);
        }
    }
    // The request loader follows the call even when the popup itself is exempt, but not when there
    // is no current popup, because of the return above.
    if (engine::GameObject* loader = Present(requestLoader)) loader->SetActive(!hide);
}

// Removal
// ------------------------------------------------------------------------------------------

bool PopupViewManager::DestroyHeld(std::size_t index) {
    // A copy, because the erase below overwrites or removes the element.
    const PopupRef popUp = gamePopUpHolder[index];
    gamePopUpHolder.erase(gamePopUpHolder.begin() + static_cast<std::ptrdiff_t>(index));
    engine::GameObject* object = Present(popUp);
    if (!object) return false;
    const bool shown = object->activeSelf();
    CheckOpenedType(object->name());
    world().Destroy(*object);
    return shown;
}

void PopupViewManager::MakeLastHeldCurrent(bool clearWhenEmpty, bool shownWasDestroyed) {
    // With clearWhenEmpty false the old handle is kept; if its popup was destroyed, Present
    // already treats it as absent.
    if (gamePopUpHolder.empty()) {
        if (clearWhenEmpty) openedGamePopup.Reset();
        return;
    }
    openedGamePopup = gamePopUpHolder.back();
    // The screen would otherwise stay empty while the new current popup waits hidden, and every
    // later popup would queue behind it unseen. Like a popup that comes back by closing, it plays
    // no sound; the listeners hear that a popup shows (some removals have just said none does).
    if (!shownWasDestroyed) return;
    if (engine::GameObject* current = Present(openedGamePopup)) {
        current->SetActive(true);
        ShowPopupEvent(true);
    }
}

namespace {

// The first (or last) held popup whose name contains `part` and that passes `test`.
template <class Test>
std::optional<std::size_t> FindHeld(const std::vector<PopupRef>& held, std::string_view part,
                                    bool last, Test test) {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < held.size(); ++i) {
        engine::GameObject* object = Present(held[i]);
        if (!object || !Contains(object->name(), part) || !test(*object)) continue;
        found = i;
        // With `last` set the search runs on, and each later match replaces the earlier one.
        if (!last) break;
    }
    return found;
}

bool AnyPopup(const engine::GameObject&) {
    return true;
}

}  // namespace

void PopupViewManager::RemovePopupFromStackFromType(WindowType type) {
    const auto index = FindHeld(gamePopUpHolder, WindowTypeName(type), false, AnyPopup);
    if (!index) return;
    // Sends no event that popups have gone, unlike CloseTableCashier; WaitAndView calls this just
    // before it places a replacement.
    const bool shown = DestroyHeld(*index);
    MakeLastHeldCurrent(true, shown);
}

void PopupViewManager::CloseTableCashier() {
    const auto index = FindHeld(gamePopUpHolder, "SitIn", false, AnyPopup);
    if (!index) return;
    const bool shown = DestroyHeld(*index);
    // Must come before MakeLastHeldCurrent, which may announce a popup as shown; in the other
    // order the listeners would end up believing that none is.
    ShowPopupEvent(false);
    MakeLastHeldCurrent(true, shown);
}

void PopupViewManager::ClosePvPGameRequestWait() {
    const auto index = FindHeld(gamePopUpHolder, "PvPGameRequest_Wait", false, AnyPopup);
    if (!index) return;
    const bool shown = DestroyHeld(*index);
    ShowPopupEvent(false);
    MakeLastHeldCurrent(true, shown);
}

void PopupViewManager::CloseUserProfile() {
    const auto index = FindHeld(gamePopUpHolder, "ProfileRoot", false, AnyPopup);
    if (!index) return;
    const bool shown = DestroyHeld(*index);
    MakeLastHeldCurrent(false, shown);
}

// Several buddy requests can be held at once, so the sender's id picks the one to remove; the
// first match goes.
void PopupViewManager::RemoveBuddyRequestPopup(const std::string& senderId) {
    const auto index =
        FindHeld(gamePopUpHolder, "Buddy_Request", false, [&](const engine::GameObject& popUp) {
            const auto* request = popUp.GetComponent<BuddyRequestPopUp>();
            return request && request->senderId == senderId;
        });
    if (!index) return;
    const bool shown = DestroyHeld(*index);
    MakeLastHeldCurrent(false, shown);
}

// The name also matches "PvPGameRequest_Wait", so the component test decides. The newest held
// request that has this id among its receivers is removed.
void PopupViewManager::RemovePvpRequestPopup(const std::string& senderId) {
    const auto index =
        FindHeld(gamePopUpHolder, "PvPGameRequest", true, [&](const engine::GameObject& popUp) {
            const auto* request = popUp.GetComponent<PvpGameRequestPopUp>();
            return request && std::find(request->receivers.begin(), request->receivers.end(),
                                        senderId) != request->receivers.end();
        });
    if (!index) return;
    const bool shown = DestroyHeld(*index);
    MakeLastHeldCurrent(false, shown);
}

// Clearing
// -----------------------------------------------------------------------------------------

void PopupViewManager::ClearGamePopupsList() {
    for (const PopupRef& popUp : gamePopUpHolder)
        if (engine::GameObject* object = Present(popUp)) world().Destroy(*object);
    gamePopUpHolder.clear();
    openedType.clear();
}

void PopupViewManager::ClearPopupStack() {
    // Forgets the waiting popups without destroying them; those in gamePopUpHolder can still be
    // reached there.
    _stack.clear();
}

void PopupViewManager::ShowStartLoginScreen() {
    if (engine::GameObject* login = Present(startLogin)) login->SetActive(true);
}

void PopupViewManager::HideStartStartScreen() {
    if (engine::GameObject* login = Present(startLogin)) login->SetActive(false);
}

// Events
// -------------------------------------------------------------------------------------------

// The turn itself is the table's business: the turn logic hides and re-shows the current popup
// through HideGamePopup and UnHideGamePopup.
void PopupViewManager::PlayTurnEvent(int) {}

void PopupViewManager::OnPlayState(PlayStep step) {
    // The current popup comes back three seconds after the winner step, through ViewFromFolder.
    if (step == PlayStep::Winner) StartCoroutine(ViewFromFolder(), "VieiFromFolder");
}

engine::Task PopupViewManager::ViewFromFolder() {
    co_await engine::WaitSeconds(3);
    UnHideGamePopup();
}

// At a table the announcement ends as a red chat line, because OpenPopup diverts the ViewMessage
// kind there.
void PopupViewManager::OnAnnouncement(const std::string& text) {
    // The server's text, held as it came in the frame: cut as a message is.
    OpenPopup(WindowType::ViewMessage, WindowState::Null,
              {std::string(engine::ui::FirstCodePoints(text, kMaxDescriptionLetters))});
}

void PopupViewManager::OnSleep(bool sleep) {
    if (!sleep) return;
    ApplicationFlags* application = world().FindObjectOfType<ApplicationFlags>();
    if (application && application->loginAndPost) {
        // The flag spares the popups for one sleep only; the next one clears them unless it has
        // been set again.
        application->loginAndPost = false;
        return;
    }
    ClearGamePopupsList();
}

void PopupViewManager::OnServerReboot() {
    // Cleared first, so Disconnect keeps its own sound entry and finds no current popup to wait
    // behind, even though the old ones are destroyed only at the end of the frame.
    ClearGamePopupsList();
    OpenPopup(WindowType::Disconnect);
}

// Overlays
// -----------------------------------------------------------------------------------------

void PopupViewManager::OpenRequestLoader(bool open) {
    engine::GameObject* loader = Present(requestLoader);
    if (open) {
        // A second open keeps the loader that is already there. It is outside the popup lists, so
        // clearing those does not remove it.
        if (loader) return;
        ResourcesLoader* layouts = services::Layouts();
        if (layouts) requestLoader = layouts->GetRoot(WindowType::RequestLoader);
        return;
    }
    if (!loader) return;
    CheckOpenedType(loader->name());
    world().Destroy(*loader);
}

// Results
// ------------------------------------------------------------------------------------------

void PopupViewManager::SaveLevelUp(int level) {
    const std::string text = std::to_string(level);
    // At a table this popup is refused, and the chat line below is what the player sees; elsewhere
    // both are sent. Level 7 gives "YOU REACHED LEVEL 7".
    OpenPopup(WindowType::LevelUp, WindowState::Null, {text});
    if (EventManager* bus = services::Bus())
        bus->SendChatMsg(ChatData("YOU REACHED LEVEL " + text, TextColor::red));
}

// Surroundings
// -------------------------------------------------------------------------------------

bool PopupViewManager::AtTable() const {
    const ApplicationFlags* application = world().FindObjectOfType<ApplicationFlags>();
    // Without an application object the player counts as away from the table, so no popup is
    // refused.
    return application && application->WindowState == WindowState::Room;
}

TableManagerFlags* PopupViewManager::TableManager() const {
    return world().FindObjectOfType<TableManagerFlags>();
}

void PopupViewManager::ShowPopupEvent(bool open) const {
    if (EventManager* bus = services::Bus()) bus->ShowPopup(open);
}

/*
 * Turns tab presses and the opening of the lobby into one selected tab, its column headers and a
 * list request. A press runs from RoomButtons::Click through MayOpenTab to SendRooms, while Start
 * picks the tab from the room kind held by the application. Both look up a TabChoice, store the
 * room kind and the all-in flag in the application, and only then call Show, which asks
 * RoomsViewManager for the list. The controller remembers the tab in currentRooms and its toggle
 * in currentRoomsButton.
 */
#include "lobby/RoomTabs.h"

#include "core/holders/PlayerHolder.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Input.h"
#include "lobby/LobbyApplication.h"
#include "ui/PopupViewManager.h"

namespace lobby {
namespace {

using View = RoomsViewManager::ViewState;
using Headers = TabChoice::Headers;

// The two flags are positional, secondCentred and then secondClickable: here the second header
// sits left and can be pressed.
constexpr TabChoice kPublic{Rooms::Public, CurrentRoom::Public, View::Public, "MIN", " MAX", false,
                            true,          Headers::Public};
constexpr TabChoice kVip{Rooms::Vip, CurrentRoom::Vip, View::Vip, "MIN", " MAX", false,
                         true,       Headers::Vip};
// The reverse of the cash tables: the second header is centred and cannot be pressed.
constexpr TabChoice kSitnGo{Rooms::SitnGo, CurrentRoom::SitnGo, View::Sitngo, "FEE", " PRIZE", true,
                            false,         Headers::Sitngo};
// Opening on the Spin'n'Go tab keeps the cash tables' headers; pressing it shows the fee's.
constexpr TabChoice kSpinNGoOnOpen{
    Rooms::SpinNGo, CurrentRoom::SpinNGo, View::SpinNGo, "MIN", " MAX", false,
    true,           Headers::Allin};
constexpr TabChoice kSpinNGo{
    Rooms::SpinNGo, CurrentRoom::SpinNGo, View::SpinNGo, "FEE", " PRIZE", false,
    true,           Headers::Allin};

// The one-to-one match's own kinds: the lobby passed through on the way to the match room keeps
// its loader until that room is joined.
bool InMatchHandshake(CurrentRoom kind) {
    return kind == CurrentRoom::PvpReady || kind == CurrentRoom::PvpAccept;
}

// The position advances only for nodes that are set, so the indexes have no gaps: with the middle
// one of three unset, the others get 0 and 1.
void Front(const std::vector<engine::Ref<engine::GameObject>>& nodes) {
    std::size_t position = 0;
    for (const auto& node : nodes)
        if (node) node->SetSiblingIndex(position++);
}

}  // namespace

std::optional<TabChoice> TabOnOpen(CurrentRoom kind, bool isAllInRoom) {
    switch (kind) {
        case CurrentRoom::Public:
            return kPublic;
        case CurrentRoom::SitnGo:
            return kSitnGo;
        case CurrentRoom::Vip:
            if (isAllInRoom) return std::nullopt;
            return kVip;
        case CurrentRoom::SpinNGo:
            return kSpinNGoOnOpen;
        default:
            return std::nullopt;
    }
}

TabSwitch TabOnSend(Rooms rooms) {
    switch (rooms) {
        case Rooms::Public:
            return {false, kPublic};
        case Rooms::Vip:
            return {false, kVip};
        case Rooms::SitnGo:
            return {false, kSitnGo};
        case Rooms::SpinNGo:
            return {false, kSpinNGo};
        case Rooms::AllIn:
            return {true, std::nullopt};
        case Rooms::Private:
        case Rooms::Highroller:
            // Both results stay empty, so SendRooms records the tab but leaves the flag, the room
            // kind and the list alone.
            break;
    }
    return {};
}

bool MayOpenTab(Rooms room, int vipLevel) {
    // Level 0 is refused only for the two restricted tabs; level 1 opens them like the rest.
    return (room != Rooms::AllIn && room != Rooms::Vip) || vipLevel > 0;
}

// Returns the member itself, which may be unset, so callers test it before use. They pass the tab
// of a TabChoice, and among those only the public one reaches the default branch.
engine::Ref<engine::ui::Toggle>& RoomButtonController::ToggleOf(Rooms tab) {
    switch (tab) {
        case Rooms::Vip:
            return vipRooms;
        case Rooms::SitnGo:
            return sitnGo;
        case Rooms::SpinNGo:
            return spinNGoRooms;
        default:
            return publicRooms;
    }
}

void RoomButtonController::Show(const TabChoice& choice) {
    if (RoomsViewManager* list = RoomsViewManager::Instance()) list->InitRooms(choice.list);
    if (MinOrFeeText) MinOrFeeText->SetText(choice.firstHeader);
    if (MaxOrPrizeText) {
        MaxOrPrizeText->SetText(choice.secondHeader);
        MaxOrPrizeText->alignment = choice.secondCentred ? engine::ui::TextAnchor::MiddleCenter
                                                         : engine::ui::TextAnchor::MiddleLeft;
    }
    if (MaxOrPrizeButton) MaxOrPrizeButton->interactable = choice.secondClickable;
    switch (choice.headers) {
        case Headers::Public:
            Front(publicTabs);
            break;
        case Headers::Sitngo:
            Front(sitngoTabs);
            break;
        case Headers::Vip:
            Front(vipTabs);
            break;
        case Headers::Allin:
            Front(allinTabs);
            break;
    }
}

void RoomButtonController::Start() {
    LobbyApplication* application = FindLobbyApplication("RoomButtonController");
    if (!application) return;
    // Arriving from Spin'n'Go clears the all-in flag, as pressing that tab does.
    if (application->GetCurrentRoom() == CurrentRoom::SpinNGo) {
        application->SetAllInRoom(false);
        application->SetCurrentRoom(CurrentRoom::SpinNGo);
    }
    std::optional<TabChoice> choice =
        TabOnOpen(application->GetCurrentRoom(), application->IsAllInRoom());
    if (!choice && !InMatchHandshake(application->GetCurrentRoom())) {
        // Back from a kind of table without a tab of its own (a room the player created, a
        // one-to-one table, the all-in VIP rooms): the lobby opens on its public tables, whose
        // list takes its loader away; with no list asked for, the loader would stay over it.
        application->SetAllInRoom(false);
        application->SetCurrentRoom(CurrentRoom::Public);
        choice = TabOnOpen(CurrentRoom::Public, false);
    }
    // Only the two match kinds get here without a choice; they leave the tabs untouched and
    // request no list.
    if (!choice) return;
    engine::Ref<engine::ui::Toggle>& toggle = ToggleOf(choice->tab);
    // With no toggle for the tab, the list is not requested either, though the room kind may
    // already have changed above.
    if (!toggle) return;
    SelectTab(*toggle);
    currentRoomsButton = toggle;
    currentRooms = choice->tab;
    Show(*choice);
}

// The all-in tab has a toggle of its own button only, so every tab button's toggle is cleared
// too: one tab shows as selected, whichever was pressed before.
void RoomButtonController::SelectTab(engine::ui::Toggle& toggle) {
    // A toggle may be listed twice, here and through its button; clearing it twice changes
    // nothing.
    std::vector<engine::ui::Toggle*> tabs{publicRooms.Get(), vipRooms.Get(), spinNGoRooms.Get(),
                                          sitnGo.Get()};
    for (const RoomButtons* button : gameObject().GetComponentsInChildren<RoomButtons>(true))
        tabs.push_back(button->ToggleController.Get());
    // The others are switched off without notifying their listeners, and the chosen toggle is
    // skipped here so that it is switched on once, last.
    for (engine::ui::Toggle* tab : tabs)
        if (tab && tab != &toggle) tab->SetIsOnWithoutNotify(false);
    toggle.SetIsOn(true);
}

void RoomButtonController::SendRooms(Rooms rooms) {
    // Ticks the tab selected before this press, so it stays the marked one if the steps below
    // return early.
    if (currentRoomsButton) SelectTab(*currentRoomsButton);
    // Stored before the choice is looked up, so SelectedTab reports the all-in tab even though
    // pressing it loads no list.
    currentRooms = rooms;
    const TabSwitch step = TabOnSend(rooms);
    LobbyApplication* application = FindLobbyApplication("SendRooms");
    // Tests whether a flag value is present, not whether it is true: a present false clears the
    // flag, an absent one keeps it.
    if (step.isAllInRoom && application) application->SetAllInRoom(*step.isAllInRoom);
    if (!step.choice) return;
    engine::Ref<engine::ui::Toggle>& toggle = ToggleOf(step.choice->tab);
    if (!toggle) return;
    if (application) application->SetCurrentRoom(step.choice->room);
    // Still the previous tab's toggle. The pressed button ticks its own toggle in
    // RoomButtons::Click after this method returns.
    if (currentRoomsButton) SelectTab(*currentRoomsButton);
    currentRoomsButton = toggle;
    Show(*step.choice);
}

// Empty when there is no tab bar, which differs from a bar standing on its initial Public tab.
std::optional<Rooms> LobbyRoot::SelectedTab() const {
    const RoomButtonController* tabs = RoomButtonController::Instance();
    if (!tabs) return std::nullopt;
    return tabs->GetCurrentRoom();
}

// The result tells whether a list was there to ask, not whether the rooms arrived.
bool LobbyRoot::ReloadRoomList() {
    RoomsViewManager* list = RoomsViewManager::Instance();
    if (!list) return false;
    list->RefreshRoom();
    return true;
}

void LobbyRoot::Update() {
    const engine::ui::Input* input = engine::ui::Input::Current();
    if (!input || !input->GetKeyDown(engine::ui::Key::Escape)) return;
    const PopupViewManager* popups = PopupViewManager::Instance();
    // An open popup keeps Escape from also leaving the lobby underneath it.
    if (popups && popups->GetOpenedPopup()) return;
    engine::ui::Button* back = backButton.Get();
    // A hidden back button is not pressed, so Escape does nothing then.
    if (back && back->gameObject().activeInHierarchy()) back->Click();
}

void RoomButtons::Click() {
    const PlayerHolder* player = PlayerHolder::Instance();
    // A missing player or missing user data counts as level 0, which keeps the restricted tabs
    // shut.
    const int vipLevel = player && player->userInfo() ? player->userInfo()->vip : 0;
    if (MayOpenTab(room, vipLevel)) {
        if (RoomButtonController* tabs = RoomButtonController::Instance()) tabs->SendRooms(room);
    } else if (PopupViewManager* popups = PopupViewManager::Instance()) {
        popups->OpenPopup(room == Rooms::AllIn ? WindowType::BuyVipAllInMessage
                                               : WindowType::BuyVipMessage);
    }
    // Runs after SendRooms, which ticks the previous tab, so this button's toggle ends up as the
    // selected one.
    if (!ToggleController) return;
    if (RoomButtonController* tabs = RoomButtonController::Instance()) {
        tabs->SelectTab(*ToggleController);
    } else {
        // With no tab bar there is nothing to clear the other toggles, so only this one changes.
        ToggleController->SetIsOn(true);
    }
}

}  // namespace lobby

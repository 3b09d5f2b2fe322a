#pragma once

#include <optional>
#include <vector>

#include "core/ApplicationState.h"
#include "core/Singleton.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lobby/LobbyScreen.h"
#include "lobby/Rooms.h"
#include "lobby/RoomsViewManager.h"

namespace lobby {

// What selecting a tab shows: the list it loads and the headers of the two money columns.
struct TabChoice {
    enum class Headers { Public, Sitngo, Vip, Allin };  // the header set brought to the front

    Rooms tab;
    CurrentRoom room;  // the room kind the tab stands for
    RoomsViewManager::ViewState list;
    const char* firstHeader;
    const char* secondHeader;  // begins with a blank
    bool secondCentred;        // else middle left
    bool secondClickable;
    Headers headers;
};

// The tab the lobby opens on for the room kind the player comes from; none for a kind without a
// tab (and for the VIP kind with the all-in flag set).
std::optional<TabChoice> TabOnOpen(CurrentRoom kind, bool isAllInRoom);

// What pressing a tab does to the all-in flag (unchanged when none), and the tab it selects and
// loads (none: the list stays).
struct TabSwitch {
    std::optional<bool> isAllInRoom;
    std::optional<TabChoice> choice;
};
TabSwitch TabOnSend(Rooms rooms);

// Whether a player of `vipLevel` may open the tab; the VIP and all-in tabs need a VIP level.
bool MayOpenTab(Rooms room, int vipLevel);

// The lobby's tab bar: selects the tab of the room kind on opening and on each press, sets the
// money column headers, keeps the room kind and the all-in flag in the application, and loads
// the tab's list.
class RoomButtonController : public Singleton<RoomButtonController> {
  public:
    // Layout-set.
    engine::Ref<engine::ui::Toggle> publicRooms;
    engine::Ref<engine::ui::Toggle> vipRooms;
    engine::Ref<engine::ui::Toggle> spinNGoRooms;
    engine::Ref<engine::ui::Toggle> sitnGo;
    engine::Ref<engine::ui::Text> MinOrFeeText;
    engine::Ref<engine::ui::Text> MaxOrPrizeText;
    engine::Ref<engine::ui::Button> MaxOrPrizeButton;
    std::vector<engine::Ref<engine::GameObject>> publicTabs;
    std::vector<engine::Ref<engine::GameObject>> sitngoTabs;
    std::vector<engine::Ref<engine::GameObject>> vipTabs;
    std::vector<engine::Ref<engine::GameObject>> allinTabs;

    Rooms currentRooms = Rooms::Public;
    engine::Ref<engine::ui::Toggle> currentRoomsButton;

    Rooms GetCurrentRoom() const { return currentRooms; }
    void SendRooms(Rooms rooms);
    // Ticks one tab's toggle and clears the others, as a group of tabs does.
    void SelectTab(engine::ui::Toggle& toggle);

  protected:
    void Start() override;

  private:
    engine::Ref<engine::ui::Toggle>& ToggleOf(Rooms tab);
    void Show(const TabChoice& choice);
};

// The lobby root as the lobby channel's events reach it: the selected tab and the reload of the
// list shown. Escape presses its back button (layout-set), which leads to the start screen,
// unless a popup is open over the lobby.
class LobbyRoot : public engine::Component, public LobbyScreen {
  public:
    engine::Ref<engine::ui::Button> backButton;

    std::optional<Rooms> SelectedTab() const override;
    bool ReloadRoomList() override;

  protected:
    void Update() override;
};

// One tab button.
class RoomButtons : public engine::Component {
  public:
    Rooms room = Rooms::Public;
    engine::Ref<engine::ui::Toggle> ToggleController;

    void Click();
};

}  // namespace lobby

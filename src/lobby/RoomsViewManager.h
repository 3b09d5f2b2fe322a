#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ApplicationState.h"
#include "core/RequestStatus.h"
#include "core/Singleton.h"
#include "core/config/PokerConfiguration.h"
#include "data/Decimal.h"
#include "data/records/CurrentRooms.h"
#include "engine/object/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/RoomLobbyData.h"
#include "lobby/RoomTextOrder.h"

class TextSizeCorrector;
class TriplyButton;

namespace lobby {

class InitSelectedSpeed;
class RoomDataController;

// The speed choice of the room list.
enum class Speed : int { All = 0, Fast = 1, Normal = 2, Slow = 3 };

// The room-list request a view state loads its list with.
enum class RoomListRequest { None, Public, Private, Vip, Sitngo, SpinNGo };

// What of the game and the player decides which rooms become rows, and how.
struct RoomListContext {
    CurrentRoom currentRoom = CurrentRoom::Public;
    bool isAllInRoom = false;
    std::optional<int> level;                // the player's level, when known
    const config::Levels* levels = nullptr;  // the configured level table, when loaded
};

// One row of the list: what it shows, how it joins, and the keys the sort orders compare.
struct RoomRow {
    RoomLobbyData data;
    std::string joinType;  // "sitngo" or "poker"
    bool locked = false;   // above the player's level: shown with the lock image
    bool firstBackground = false;
    Decimal minBetsKey;
    Decimal minBuyInKey;
    Decimal maxBuyInKey;
    RoomTextKey nameKey;
    RoomTextKey maxPlayersKey;
    RoomTextKey currentPlayersKey;
};

// The five sort headers over the list.
enum class SortHeader { Name, Bets, Player, BuyInMin, BuyInMax };

// The list's controls that a reset before a new sort puts back: the headers other than the one
// chosen, and the visibility toggles that are shown (each sets its switch of the list back on).
class RoomListControls {
  public:
    virtual ~RoomListControls() = default;
    virtual void ResetHeadersExcept(std::optional<SortHeader> kept) = 0;
    virtual void ResetShownToggles() = 0;
};

// The room list of the lobby: which rooms of the last reply become rows, which of them are
// locked, their order and backgrounds. On the lobby root it asks the game server for the list of
// a view state and shows the rows in its scroll view; only the rows in view have objects, copies
// of the row template that are filled again as the list scrolls.
class RoomsViewManager : public Singleton<RoomsViewManager> {
  public:
    enum class BetsFilter : int { None = 0, Up = 1, Down = 2 };
    enum class PlayerFilter : int { None = 0, Up = 1, Down = 2 };
    enum class NameFilter : int { None = 0, Up = 1, Down = 2 };
    enum class BuyInFilter : int { None = 0, MinUp = 1, MinDown = 2, MaxUp = 3, MaxDown = 4 };
    enum class ViewState : int {
        None = 0,
        Public = 1,
        Private = 2,
        Vip = 3,
        Sitngo = 4,
        AllIn = 5,
        Highroller = 6,
        SpinNGo = 7,
    };
    enum class InitBuyIn : int { Min = 0, Max = 1 };

    BetsFilter betsFilter = BetsFilter::None;
    PlayerFilter playerFilter = PlayerFilter::None;
    NameFilter nameFilter = NameFilter::None;
    BuyInFilter buyInFilter = BuyInFilter::None;
    Speed speed = Speed::Fast;
    bool emptyView = true;
    bool fullView = true;
    ViewState currentState = ViewState::None;
    std::vector<RoomRow> openRoomList;
    std::vector<RoomRow> closedRoomList;

    // Layout-set.
    engine::Ref<TextSizeCorrector> textCorrector;
    engine::Ref<engine::ui::ScrollRect> manualScrollableArea;
    engine::Ref<RoomDataController> roomController;  // the row template, an inactive row
    engine::Ref<InitSelectedSpeed> speedbuttonController;
    engine::Ref<engine::ui::Text> mainTabText;
    engine::Ref<TriplyButton> nameFilterButton;
    engine::Ref<TriplyButton> betFilterButton;
    engine::Ref<TriplyButton> playerFilterButton;
    engine::Ref<TriplyButton> buyInMinFilterButton;
    engine::Ref<TriplyButton> buyInMaxFilterButton;
    engine::Ref<engine::ui::Canvas> UIObject;

    void SetControls(std::weak_ptr<RoomListControls> controls) { controls_ = std::move(controls); }

    // Takes `state` as the current view state and, on the lobby root, asks for its list;
    // returns the request that loads it.
    RoomListRequest InitRooms(ViewState state);
    // The reload of the current view state.
    RoomListRequest RefreshRoom();

    // The load result: a list that arrived is shown in the players-descending order, with the
    // sort, the shown switches and the speed reset; an empty one clears the rows. Returns false
    // when nothing arrived (the rows stay as they are).
    bool GetRoomRequest(RequestStatus status, const CurrentRooms& rooms,
                        const RoomListContext& context);

    // Rebuilds every row from `rooms` under the current switches and sort order.
    void SetFilter(const CurrentRooms& rooms, const RoomListContext& context);
    bool AddRoom(const PocketRoom& room) const;

    void SetStateToDefault(std::optional<SortHeader> kept);

    // The sort choices; each resets the others, sets its own and rebuilds.
    void SetDefaultFilter(const CurrentRooms& rooms, const RoomListContext& context);
    void SortBuyNameUp(const CurrentRooms& rooms, const RoomListContext& context);
    void SortBuyNameDown(const CurrentRooms& rooms, const RoomListContext& context);
    void SortBuyBetsUp(const CurrentRooms& rooms, const RoomListContext& context);
    void SortBuyBetsDown(const CurrentRooms& rooms, const RoomListContext& context);
    void SortByPlayerUp(const CurrentRooms& rooms, const RoomListContext& context);
    void SortByPlayerDown(const CurrentRooms& rooms, const RoomListContext& context);
    void SortBuyinUp(InitBuyIn value, const CurrentRooms& rooms, const RoomListContext& context);
    void SortBuyInDown(InitBuyIn value, const CurrentRooms& rooms, const RoomListContext& context);

    // The rows as the scroll view lists them: the locked rows first, then the open ones.
    std::vector<const RoomRow*> DisplayOrder() const;

    // The lobby root's side: the same steps on the last reply (DirectoryHolder's rooms) and the
    // game and player state of the moment, with the rows shown.
    void GetRoomRequest(RequestStatus status);
    void SetFilter();
    void SetDefaultFilter();
    void SortBuyNameUp();
    void SortBuyNameDown();
    void SortBuyBetsUp();
    void SortBuyBetsDown();
    void SortByPlayerUp();
    void SortByPlayerDown();
    void SortBuyinUp(InitBuyIn value);
    void SortBuyInDown(InitBuyIn value);
    // Scrolls the list to its top.
    void ScrollToDefault();

    // The row objects in use, top to bottom, and the index in DisplayOrder of the first.
    const std::vector<engine::Ref<RoomDataController>>& ShownRows() const { return shownRows_; }
    std::size_t FirstShownRow() const { return firstShown_; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // A join the server refused: the loader goes and the player is told.
    void JoinRefused();

    RoomRow MakeRow(const PocketRoom& room, const RoomListContext& context) const;
    void Sort(std::vector<RoomRow>& rows) const;

    // Sends the list request and waits for its result; nothing without a game-server session.
    void Request(RoomListRequest request);
    void ShowRows();
    void LayOutRows();
    void OnScroll(engine::ui::Vec2 position);
    float RowHeight() const;

    std::weak_ptr<RoomListControls> controls_;
    std::shared_ptr<RoomListControls> screenControls_;  // the lobby root's own
    std::vector<const RoomRow*> order_;
    std::vector<engine::Ref<RoomDataController>> shownRows_;
    std::size_t firstShown_ = 0;
    std::optional<std::size_t> boundFirst_;  // the first row the objects show; none: refill
    int waiting_ = 0;                        // list requests whose result has not come
    bool onRoot_ = false;                    // a component of the lobby root, not a bare list
    bool hasTemplate_ = false;
};

}  // namespace lobby

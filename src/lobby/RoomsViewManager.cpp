/*
 * Builds the room list's rows from received rooms and keeps them sorted in two lists, open and
 * locked. InitRooms and RefreshRoom set the view state and ask for rooms; GetRoomRequest takes the
 * answer, resets the order to players descending and passes the rooms to SetFilter. SetFilter
 * rebuilds both lists from scratch: it drops unwanted rooms, makes rows with their sort keys,
 * splits them by lock, sorts them and assigns backgrounds. The methods behind the sort headers
 * reset the filters, set one and rebuild the same way. MakeRow reads the view state, so that must
 * be set before rows are built.
 */
#include "lobby/RoomsViewManager.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "lobby/RoomListRules.h"

namespace lobby {
namespace {

using Manager = RoomsViewManager;

// The sort orders, numbered as the log names them.
enum class SortOrder : int {
    NameUp = 1,
    BetsUp = 2,
    BetsDown = 3,
    MinBuyInUp = 4,
    MinBuyInDown = 5,
    MaxBuyInUp = 6,
    MaxBuyInDown = 7,
    // Compares exactly as NameUp does; only the logged number differs, 8 instead of 1.
    ChosenNameUp = 8,
    ChosenNameDown = 9,
    PlayersUp = 10,
    PlayersDown = 11,
};

// The active order: the first of these rules that applies decides.
SortOrder ActiveOrder(const Manager& list) {
    using Bets = Manager::BetsFilter;
    using BuyIn = Manager::BuyInFilter;
    // Bets outrank the other filters: bets Up together with name Down still gives BetsUp.
    if (list.betsFilter == Bets::Down) return SortOrder::BetsDown;
    if (list.betsFilter == Bets::Up) return SortOrder::BetsUp;
    // With no filter set, as SetDefaultFilter leaves it, the rows go by name ascending.
    if (list.betsFilter == Bets::None && list.buyInFilter == BuyIn::None &&
        list.nameFilter == Manager::NameFilter::None &&
        list.playerFilter == Manager::PlayerFilter::None)
        return SortOrder::NameUp;
    if (list.buyInFilter == BuyIn::MinUp) return SortOrder::MinBuyInUp;
    if (list.buyInFilter == BuyIn::MinDown) return SortOrder::MinBuyInDown;
    if (list.buyInFilter == BuyIn::MaxUp) return SortOrder::MaxBuyInUp;
    if (list.buyInFilter == BuyIn::MaxDown) return SortOrder::MaxBuyInDown;
    if (list.nameFilter == Manager::NameFilter::Down) return SortOrder::ChosenNameDown;
    if (list.nameFilter == Manager::NameFilter::Up) return SortOrder::ChosenNameUp;
    if (list.playerFilter == Manager::PlayerFilter::Down) return SortOrder::PlayersDown;
    return SortOrder::PlayersUp;  // the one choice left
}

// Whether `a` goes before `b` in `order`.
bool Before(SortOrder order, const RoomRow& a, const RoomRow& b) {
    // Equal keys must give false in both directions, as the sort requires a strict order.
    // Descending orders therefore swap the operands instead of negating the ascending test.
    switch (order) {
        case SortOrder::BetsDown:
            return b.minBetsKey < a.minBetsKey;
        case SortOrder::BetsUp:
            return a.minBetsKey < b.minBetsKey;
        case SortOrder::NameUp:
        case SortOrder::ChosenNameUp:
            return a.nameKey < b.nameKey;
        case SortOrder::ChosenNameDown:
            return b.nameKey < a.nameKey;
        case SortOrder::MinBuyInUp:
            return a.minBuyInKey < b.minBuyInKey;
        case SortOrder::MinBuyInDown:
            return b.minBuyInKey < a.minBuyInKey;
        case SortOrder::MaxBuyInUp:
            return a.maxBuyInKey < b.maxBuyInKey;
        case SortOrder::MaxBuyInDown:
            return b.maxBuyInKey < a.maxBuyInKey;
        case SortOrder::PlayersDown:
            // Table size decides first and the number seated only breaks ties: 2 of 9 goes before
            // 5 of 6.
            if (a.maxPlayersKey != b.maxPlayersKey) return b.maxPlayersKey < a.maxPlayersKey;
            return b.currentPlayersKey < a.currentPlayersKey;
        case SortOrder::PlayersUp:
            if (a.maxPlayersKey != b.maxPlayersKey) return a.maxPlayersKey < b.maxPlayersKey;
            return a.currentPlayersKey < b.currentPlayersKey;
    }
    return false;
}

}  // namespace

RoomListRequest RoomsViewManager::InitRooms(ViewState state) {
    currentState = state;
    RoomListRequest request = RoomListRequest::None;
    switch (state) {
        case ViewState::Public:
        case ViewState::AllIn:
            request = RoomListRequest::Public;
            break;
        case ViewState::Private:
            request = RoomListRequest::Private;
            break;
        case ViewState::Vip:
            request = RoomListRequest::Vip;
            break;
        case ViewState::Sitngo:
            request = RoomListRequest::Sitngo;
            break;
        case ViewState::SpinNGo:
            request = RoomListRequest::SpinNGo;
            break;
        case ViewState::None:
        case ViewState::Highroller:
            break;
    }
    // Also reached by None and Highroller, with a request of None.
    Request(request);
    return request;
}

RoomListRequest RoomsViewManager::RefreshRoom() {
    const ViewState kept = currentState;
    // The state is saved first because InitRooms writes it back: a refresh in the Vip view asks
    // for the Vip list and ends in the Vip view.
    currentState = ViewState::None;
    return InitRooms(kept);
}

bool RoomsViewManager::GetRoomRequest(RequestStatus status, const CurrentRooms& rooms,
                                      const RoomListContext& context) {
    // An unfinished or failed request leaves the rows and the chosen order as they were.
    if (status != RequestStatus::Done) return false;
    // An empty answer counts as handled: the rows go, but the chosen order stays.
    if (rooms.rooms.empty()) {
        openRoomList.clear();
        closedRoomList.clear();
        return true;
    }
    // A non-empty answer replaces whatever order was chosen. The reset has to come first, since it
    // clears playerFilter too.
    SetStateToDefault(SortHeader::Player);
    playerFilter = PlayerFilter::Down;
    SetFilter(rooms, context);
    return true;
}

bool RoomsViewManager::AddRoom(const PocketRoom& room) const {
    return IsRoomShown(room, emptyView, fullView);
}

RoomRow RoomsViewManager::MakeRow(const PocketRoom& room, const RoomListContext& context) const {
    const bool sitngoView = currentState == ViewState::Sitngo;
    RoomRow row;
    row.data = MakeRoomLobbyData(room, context.currentRoom);
    // Spin'n'Go shares the join type of Sit'n'Go but keeps the buy-in keys of the cash tables
    // below.
    row.joinType = sitngoView || currentState == ViewState::SpinNGo ? "sitngo" : "poker";
    row.locked = IsRoomLocked(room.smallBet, context.level, context.levels);
    row.minBetsKey = row.data.minBets;
    // In the Sit'n'Go view the minimum buy-in orders compare the payment. The maximum keys are all
    // equal there, so those orders leave the rows as received.
    row.minBuyInKey = sitngoView ? row.data.payment : row.data.minBuyIn;
    row.maxBuyInKey = sitngoView ? Decimal() : row.data.maxBuyIn;
    // Built from the shown name, so text after the bar has no effect. Making the keys once per row
    // spares the comparisons from parsing the text again.
    row.nameKey = RoomTextKey(row.data.name);
    // The counts compare as text, so a table of 10 places sorts below one of 6.
    row.maxPlayersKey = RoomTextKey(std::to_string(row.data.maxPlayers));
    row.currentPlayersKey = RoomTextKey(std::to_string(row.data.currentPlayers));
    return row;
}

// Clearing the lists invalidates row pointers handed out earlier by DisplayOrder.
void RoomsViewManager::SetFilter(const CurrentRooms& rooms, const RoomListContext& context) {
    openRoomList.clear();
    closedRoomList.clear();
    for (const PocketRoom& room : rooms.rooms) {
        if (!AddRoom(room) || !IsOfRoomKind(room, context.currentRoom, context.isAllInRoom))
            continue;
        RoomRow row = MakeRow(room, context);
        (row.locked ? closedRoomList : openRoomList).push_back(std::move(row));
    }
    // Both sorts must precede the backgrounds, which depend on final positions.
    Sort(openRoomList);
    Sort(closedRoomList);
    // The backgrounds alternate along the open rows and then the locked rows.
    std::size_t index = 0;
    // The index runs on between the loops: three open rows get false, true, false, and the first
    // locked row, at index 3, gets true.
    for (RoomRow& row : openRoomList) row.firstBackground = index++ % 2 == 1;
    for (RoomRow& row : closedRoomList) row.firstBackground = index++ % 2 == 1;
}

void RoomsViewManager::Sort(std::vector<RoomRow>& rows) const {
    const SortOrder order = ActiveOrder(*this);
    std::string line = "Sort:";
    line += std::to_string(static_cast<int>(order));
    // One rebuild logs this twice, once for each list, even when a list is empty.
    engine::Log::Info(line);
    // A stable sort keeps rooms with equal keys in the order they were received.
    std::stable_sort(rows.begin(), rows.end(),
                     [order](const RoomRow& a, const RoomRow& b) { return Before(order, a, b); });
}

// Clears all four filters, so callers set their own afterwards and a single order is active.
void RoomsViewManager::SetStateToDefault(std::optional<SortHeader> kept) {
    betsFilter = BetsFilter::None;
    playerFilter = PlayerFilter::None;
    nameFilter = NameFilter::None;
    buyInFilter = BuyInFilter::None;
    // The controls are held weakly; once they are gone, only the fields here are reset.
    if (const auto controls = controls_.lock()) {
        // Without a header to keep, the headers are not reset here, only the shown toggles.
        if (kept) controls->ResetHeadersExcept(kept);
        controls->ResetShownToggles();
    }
    speed = Speed::Fast;
}

void RoomsViewManager::SetDefaultFilter(const CurrentRooms& rooms, const RoomListContext& context) {
    SetStateToDefault(std::nullopt);
    SetFilter(rooms, context);
}

void RoomsViewManager::SortBuyNameUp(const CurrentRooms& rooms, const RoomListContext& context) {
    SetStateToDefault(SortHeader::Name);
    nameFilter = NameFilter::Up;
    SetFilter(rooms, context);
}

void RoomsViewManager::SortBuyNameDown(const CurrentRooms& rooms, const RoomListContext& context) {
    SetStateToDefault(SortHeader::Name);
    nameFilter = NameFilter::Down;
    SetFilter(rooms, context);
}

void RoomsViewManager::SortBuyBetsUp(const CurrentRooms& rooms, const RoomListContext& context) {
    SetStateToDefault(SortHeader::Bets);
    betsFilter = BetsFilter::Up;
    SetFilter(rooms, context);
}

void RoomsViewManager::SortBuyBetsDown(const CurrentRooms& rooms, const RoomListContext& context) {
    SetStateToDefault(SortHeader::Bets);
    betsFilter = BetsFilter::Down;
    SetFilter(rooms, context);
}

void RoomsViewManager::SortByPlayerUp(const CurrentRooms& rooms, const RoomListContext& context) {
    SetStateToDefault(SortHeader::Player);
    playerFilter = PlayerFilter::Up;
    SetFilter(rooms, context);
}

void RoomsViewManager::SortByPlayerDown(const CurrentRooms& rooms, const RoomListContext& context) {
    SetStateToDefault(SortHeader::Player);
    playerFilter = PlayerFilter::Down;
    SetFilter(rooms, context);
}

void RoomsViewManager::SortBuyinUp(InitBuyIn value, const CurrentRooms& rooms,
                                   const RoomListContext& context) {
    // The header kept and the filter set below must name the same column: Min pairs BuyInMin with
    // MinUp.
    SetStateToDefault(value == InitBuyIn::Min ? SortHeader::BuyInMin : SortHeader::BuyInMax);
    buyInFilter = value == InitBuyIn::Min ? BuyInFilter::MinUp : BuyInFilter::MaxUp;
    SetFilter(rooms, context);
}

void RoomsViewManager::SortBuyInDown(InitBuyIn value, const CurrentRooms& rooms,
                                     const RoomListContext& context) {
    SetStateToDefault(value == InitBuyIn::Min ? SortHeader::BuyInMin : SortHeader::BuyInMax);
    buyInFilter = value == InitBuyIn::Min ? BuyInFilter::MinDown : BuyInFilter::MaxDown;
    SetFilter(rooms, context);
}

// Locked rows come first here, although the backgrounds were counted from the open rows. The
// pointers lead into the member lists and hold only until those are next rebuilt or cleared.
std::vector<const RoomRow*> RoomsViewManager::DisplayOrder() const {
    std::vector<const RoomRow*> rows;
    rows.reserve(closedRoomList.size() + openRoomList.size());
    for (const RoomRow& row : closedRoomList) rows.push_back(&row);
    for (const RoomRow& row : openRoomList) rows.push_back(&row);
    return rows;
}

}  // namespace lobby

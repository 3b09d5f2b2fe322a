/*
 * Checks how the lobby's room list is filtered, sorted, split into open and locked rows, and reset
 * after a load. The tests hand SetFilter or one of the sort methods a server list and a context
 * with the room kind, level and level table; the manager rebuilds openRoomList and closedRoomList
 * from them. Its filter fields and view switches persist between calls, so later steps in a test
 * build on earlier ones. Header and toggle resets go out through a controls object, which a
 * recording fake replaces here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lobby/RoomsViewManager.h"
#include "support/LogCapture.h"

namespace {

using lobby::RoomListContext;
using lobby::RoomListRequest;
using lobby::RoomRow;
using lobby::RoomsViewManager;
using lobby::SortHeader;
using Manager = RoomsViewManager;

// The defaults describe a room that is neither empty nor full, so a test spells out just the
// values it is about.
struct RoomSpec {
    const char* id;
    const char* name;
    int smallBet = 10;
    int taken = 1;
    int max = 9;
    int minBuyIn = 100;
    int maxBuyIn = 1000;
};

CurrentRooms Rooms(std::initializer_list<RoomSpec> specs) {
    CurrentRooms rooms;
    for (const RoomSpec& spec : specs) {
        PocketRoom room;
        room.roomId = spec.id;
        room.roomName = spec.name;
        room.smallBet = Decimal(spec.smallBet);
        room.takenPlaces = spec.taken;
        room.maxPlaces = spec.max;
        room.minBuyIn = Decimal(spec.minBuyIn);
        room.maxBuyIn = Decimal(spec.maxBuyIn);
        // The fee is three times the stake, which gives the sit-and-go test a sort key that
        // differs from the buy-ins.
        room.payment = Decimal(spec.smallBet * 3);
        rooms.rooms.push_back(room);
    }
    return rooms;
}

// Reads one of the two row lists as stored, unlike Shown, which follows the order on screen across
// both.
std::vector<std::string> Ids(const std::vector<RoomRow>& rows) {
    std::vector<std::string> ids;
    ids.reserve(rows.size());
    for (const RoomRow& row : rows) ids.push_back(row.data.roomId);
    return ids;
}

std::vector<std::string> Shown(const Manager& list) {
    std::vector<std::string> ids;
    for (const RoomRow* row : list.DisplayOrder()) ids.push_back(row->data.roomId);
    return ids;
}

// Without a level nothing is locked, so rows land in openRoomList. The level table is passed by
// pointer and must outlive the use of the context.
RoomListContext Context(CurrentRoom kind, std::optional<int> level = std::nullopt,
                        const config::Levels* levels = nullptr) {
    RoomListContext context;
    context.currentRoom = kind;
    context.level = level;
    context.levels = levels;
    return context;
}

const RoomListContext kPublic = Context(CurrentRoom::Public);

TEST(RoomsViewManager, StartsFromTheFieldDefaults) {
    const Manager list;
    EXPECT_EQ(list.betsFilter, Manager::BetsFilter::None);
    EXPECT_EQ(list.playerFilter, Manager::PlayerFilter::None);
    EXPECT_EQ(list.nameFilter, Manager::NameFilter::None);
    EXPECT_EQ(list.buyInFilter, Manager::BuyInFilter::None);
    EXPECT_EQ(list.speed, lobby::Speed::Fast);
    EXPECT_TRUE(list.emptyView);
    EXPECT_TRUE(list.fullView);
    EXPECT_EQ(list.currentState, Manager::ViewState::None);
    EXPECT_TRUE(list.openRoomList.empty());
    EXPECT_TRUE(list.closedRoomList.empty());
}

// The view state and the request are not one to one: AllIn loads the public list, and Highroller
// becomes the current state but asks for nothing. RefreshRoom repeats the request of the current
// state without changing it.
TEST(RoomsViewManager, EachViewStateLoadsItsOwnList) {
    using State = Manager::ViewState;
    const std::pair<State, RoomListRequest> cases[] = {
        {State::None, RoomListRequest::None},       {State::Public, RoomListRequest::Public},
        {State::Private, RoomListRequest::Private}, {State::Vip, RoomListRequest::Vip},
        {State::Sitngo, RoomListRequest::Sitngo},   {State::AllIn, RoomListRequest::Public},
        {State::Highroller, RoomListRequest::None}, {State::SpinNGo, RoomListRequest::SpinNGo},
    };
    for (const auto& [state, request] : cases) {
        Manager list;
        EXPECT_EQ(list.InitRooms(state), request) << static_cast<int>(state);
        EXPECT_EQ(list.currentState, state);
        EXPECT_EQ(list.RefreshRoom(), request) << static_cast<int>(state);
        EXPECT_EQ(list.currentState, state);
    }
}

// Every order, with two rooms whose keys are equal in it ("b1" and "b2", listed apart by the
// server) and which must keep the server's order.
TEST(RoomsViewManager, SortOrdersKeepTheServerOrderOfEqualKeys) {
    // b1 and b2 differ in nothing but their id, and other rooms stand between them, so an unstable
    // sort or a tie broken the wrong way would show in the result.
    const CurrentRooms rooms = Rooms({
        {"b1", "Delta", 20, 2, 6, 200, 2000},
        {"a", "alpha", 10, 5, 9, 100, 3000},
        {"c", "Charlie|x", 40, 1, 10, 400, 1000},
        {"b2", "Delta", 20, 2, 6, 200, 2000},
        {"d", "bravo", 30, 3, 9, 300, 500},
    });
    // The sort is held as a pointer to member function, so one loop can run methods that share a
    // signature. The buy-in sorts take an extra argument and have their own loop below.
    struct Case {
        const char* name;
        void (Manager::*choose)(const CurrentRooms&, const RoomListContext&);
        std::vector<std::string> order;
    };
    // Names compare without regard to case: alpha, bravo, Charlie, Delta, where a byte order would
    // put the capitals first. The default order is the same as name up.
    const Case cases[] = {
        {"default", &Manager::SetDefaultFilter, {"a", "d", "c", "b1", "b2"}},
        {"name up", &Manager::SortBuyNameUp, {"a", "d", "c", "b1", "b2"}},
        {"name down", &Manager::SortBuyNameDown, {"b1", "b2", "c", "d", "a"}},
        {"bets up", &Manager::SortBuyBetsUp, {"a", "b1", "b2", "d", "c"}},
        {"bets down", &Manager::SortBuyBetsDown, {"c", "d", "b1", "b2", "a"}},
        // players as text: "10" before "6" before "9"
        {"players up", &Manager::SortByPlayerUp, {"c", "b1", "b2", "d", "a"}},
        {"players down", &Manager::SortByPlayerDown, {"a", "d", "b1", "b2", "c"}},
    };
    for (const Case& c : cases) {
        Manager list;
        (list.*c.choose)(rooms, kPublic);
        EXPECT_EQ(Ids(list.openRoomList), c.order) << c.name;
    }
    // The minimum and maximum buy-ins rank the rooms differently, so mixing up the two keys would
    // fail: a has the lowest minimum, 100, but the highest maximum, 3000.
    const std::pair<bool, std::vector<std::string>> buyIn[] = {
        {true, {"a", "b1", "b2", "d", "c"}},   // min up
        {false, {"d", "c", "b1", "b2", "a"}},  // max up
    };
    for (const auto& [min, order] : buyIn) {
        Manager list;
        const auto value = min ? Manager::InitBuyIn::Min : Manager::InitBuyIn::Max;
        list.SortBuyinUp(value, rooms, kPublic);
        EXPECT_EQ(Ids(list.openRoomList), order) << min;
        EXPECT_EQ(list.buyInFilter,
                  min ? Manager::BuyInFilter::MinUp : Manager::BuyInFilter::MaxUp);
        // Runs on the list that was just sorted upwards, so the new choice has to replace the old
        // one.
        list.SortBuyInDown(value, rooms, kPublic);
        std::vector<std::string> reversed(order.rbegin(), order.rend());
        // Descending order is not a plain mirror, because equal keys keep the server's order. For
        // the minimum the mirror is c, d, b2, b1, a; swapping the pair gives the expected c, d,
        // b1, b2, a.
        std::swap(*std::find(reversed.begin(), reversed.end(), "b1"),
                  *std::find(reversed.begin(), reversed.end(), "b2"));
        EXPECT_EQ(Ids(list.openRoomList), reversed) << min;
    }
}

TEST(RoomsViewManager, TheFirstRuleThatAppliesDecidesAndIsLogged) {
    const CurrentRooms rooms = Rooms({{"x", "b", 10, 1, 9}, {"y", "a", 20, 2, 6}});
    Manager list;
    list.betsFilter = Manager::BetsFilter::Down;
    list.nameFilter = Manager::NameFilter::Up;
    list.playerFilter = Manager::PlayerFilter::Up;
    testsupport::LogCapture log;
    list.SetFilter(rooms, kPublic);
    // Bets descending (20, 10) and names ascending (a, b) both give y, x. The order of rows
    // therefore cannot tell which rule was used, and the logged number has to.
    EXPECT_EQ(Ids(list.openRoomList), (std::vector<std::string>{"y", "x"}));
    EXPECT_TRUE(log.Contains("Sort:3"));

    list.betsFilter = Manager::BetsFilter::None;
    // The name and player filters are still set, so this call again has several rules to choose
    // from.
    list.buyInFilter = Manager::BuyInFilter::MaxDown;
    list.SetFilter(rooms, kPublic);
    EXPECT_TRUE(log.Contains("Sort:7"));
}

TEST(RoomsViewManager, LockedRowsStandFirstAndBackgroundsAlternateFromTheOpenRows) {
    config::Levels levels;
    levels.levels = {{1, 0, 10, "one"}, {2, 0, 50, "two"}, {3, 0, 100, "three"}};
    // Level 3 allows stakes up to 100, so the rooms at 200 are locked, while room 0 at exactly 100
    // stays open.
    const RoomListContext context = Context(CurrentRoom::Public, 3, &levels);
    CurrentRooms rooms;
    for (int i = 0; i < 11; ++i) {
        // three locked rooms (big blind 200) among eight open ones (big blind 100 or less)
        const bool locked = i == 1 || i == 5 || i == 9;
        rooms.rooms.push_back(Rooms({{"", "", locked ? 200 : 100 - i}}).rooms.front());
        rooms.rooms.back().roomId = std::to_string(i);
        // Names run from "room a" to "room k", so the name order within each group is also the
        // server's order.
        rooms.rooms.back().roomName = "room " + std::string(1, static_cast<char>('a' + i));
    }
    Manager list;
    list.SetFilter(rooms, context);
    ASSERT_EQ(list.closedRoomList.size(), 3u);
    ASSERT_EQ(list.openRoomList.size(), 8u);
    // On screen the locked rows come first, although their background index continues after the
    // open rows.
    EXPECT_THAT(Shown(list),
                testing::ElementsAre("1", "5", "9", "0", "2", "3", "4", "6", "7", "8", "10"));
    for (const RoomRow& row : list.closedRoomList) EXPECT_TRUE(row.locked);
    for (const RoomRow& row : list.openRoomList) EXPECT_FALSE(row.locked);
    // index in open-then-locked: the open rows take 0..7, the locked rows 8..10
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(list.openRoomList[i].firstBackground, i % 2 == 1) << i;
    for (std::size_t j = 0; j < 3; ++j)
        EXPECT_EQ(list.closedRoomList[j].firstBackground, (8 + j) % 2 == 1) << j;
    // The last locked row has index 10 and the first open row index 0, both even, so these
    // neighbours on screen share a background.
    EXPECT_EQ(list.openRoomList.front().firstBackground,
              list.closedRoomList.back().firstBackground);
}

// The switches stay off from one step to the next. The final call changes just the room kind,
// which lets the "[H]" room in, while the empty and the full room remain hidden.
TEST(RoomsViewManager, RowsFollowTheSwitchesAndTheRoomKind) {
    const CurrentRooms rooms = Rooms({
        {"empty", "e", 10, 0, 6},
        {"full", "f", 10, 6, 6},
        {"hidden", "h [H]", 10, 3, 6},
        {"some", "s", 10, 3, 6},
    });
    Manager list;
    list.SetFilter(rooms, kPublic);
    EXPECT_EQ(Ids(list.openRoomList), (std::vector<std::string>{"empty", "full", "some"}));
    list.emptyView = false;
    list.SetFilter(rooms, kPublic);
    EXPECT_EQ(Ids(list.openRoomList), (std::vector<std::string>{"full", "some"}));
    list.fullView = false;
    list.SetFilter(rooms, kPublic);
    EXPECT_EQ(Ids(list.openRoomList), (std::vector<std::string>{"some"}));
    list.SetFilter(rooms, Context(CurrentRoom::Private));
    EXPECT_EQ(Ids(list.openRoomList), (std::vector<std::string>{"hidden", "some"}));
}

TEST(RoomsViewManager, SitngoViewSortsTheFeeAsItsBuyInAndJoinsAsSitngo) {
    CurrentRooms rooms = Rooms({{"a", "a", 10}, {"b", "b", 30}, {"c", "c", 20}});
    // Without this flag the sit-and-go kind would filter the rooms out.
    for (PocketRoom& room : rooms.rooms) room.flags = "sng:static";
    Manager list;
    list.InitRooms(Manager::ViewState::Sitngo);
    const RoomListContext context = Context(CurrentRoom::SitnGo);
    list.SortBuyInDown(Manager::InitBuyIn::Min, rooms, context);
    // The fees are 30, 90 and 60 for a, b and c, so descending gives b, c, a. The buy-ins in the
    // specs are equal and would have left a, b, c.
    EXPECT_EQ(Ids(list.openRoomList), (std::vector<std::string>{"b", "c", "a"}));
    for (const RoomRow& row : list.openRoomList) {
        EXPECT_EQ(row.joinType, "sitngo");
        EXPECT_TRUE(row.data.minBuyIn.IsZero());
        EXPECT_TRUE(row.maxBuyInKey.IsZero());
    }
    list.InitRooms(Manager::ViewState::Public);
    list.SetFilter(rooms, Context(CurrentRoom::Private));
    EXPECT_EQ(list.openRoomList.front().joinType, "poker");
}

// Records which header was kept at each reset and copies what a visible toggle does to the list.
// It holds the list by plain reference, so the list must outlive it, while the list is given a
// shared pointer to the fake.
class FakeControls : public lobby::RoomListControls {
  public:
    explicit FakeControls(Manager& list) : list_(list) {}
    void ResetHeadersExcept(std::optional<SortHeader> kept) override {
        keptHeaders.push_back(kept);
    }
    void ResetShownToggles() override {
        list_.emptyView = true;  // only the shown toggle of empty rooms
        ++toggleResets;
    }
    std::vector<std::optional<SortHeader>> keptHeaders;
    int toggleResets = 0;

  private:
    Manager& list_;
};

// The test first sets a different sort, both switches and the speed away from their defaults, so
// each later check shows whether a successful load touched that value. Both rooms have six places,
// so seated players decide: 5 comes before 1.
TEST(RoomsViewManager, AFreshListIsResetToPlayersDescending) {
    const CurrentRooms rooms = Rooms({{"few", "a", 10, 1, 6}, {"many", "b", 10, 5, 6}});
    Manager list;
    auto controls = std::make_shared<FakeControls>(list);
    list.SetControls(controls);
    list.SortBuyNameUp(rooms, kPublic);
    list.emptyView = false;
    list.fullView = false;
    list.speed = lobby::Speed::Slow;

    EXPECT_TRUE(list.GetRoomRequest(RequestStatus::Done, rooms, kPublic));
    EXPECT_EQ(list.playerFilter, Manager::PlayerFilter::Down);
    EXPECT_EQ(list.nameFilter, Manager::NameFilter::None);
    EXPECT_EQ(list.speed, lobby::Speed::Fast);
    EXPECT_TRUE(list.emptyView);
    // The fake restores just emptyView. That fullView stays false shows that the list leaves the
    // switches to its controls.
    EXPECT_FALSE(list.fullView);  // its toggle was not shown
    EXPECT_EQ(Ids(list.openRoomList), (std::vector<std::string>{"many", "few"}));
    EXPECT_EQ(controls->keptHeaders.back(), SortHeader::Player);

    list.SetDefaultFilter(rooms, kPublic);
    // The counters are totals since the controls were attached: the default order resets the
    // toggles again but adds no header entry.
    EXPECT_EQ(controls->keptHeaders.size(), 2u);  // no header is touched by the default
    EXPECT_EQ(controls->toggleResets, 3);
}

TEST(RoomsViewManager, AFailedLoadKeepsTheRowsAndAnEmptyListClearsThem) {
    const CurrentRooms rooms = Rooms({{"a", "a"}, {"b", "b"}});
    Manager list;
    list.SetFilter(rooms, kPublic);
    // An empty list is passed with each failed status, so rows that remain prove that the list was
    // ignored and not merely equal to the old one.
    for (const RequestStatus status :
         {RequestStatus::Error, RequestStatus::Warning, RequestStatus::Call}) {
        EXPECT_FALSE(list.GetRoomRequest(status, CurrentRooms{}, kPublic));
        EXPECT_EQ(list.openRoomList.size(), 2u);
    }
    // Set to a value that a reset to players would clear, so the last check can tell whether one
    // took place.
    list.nameFilter = Manager::NameFilter::Down;
    EXPECT_TRUE(list.GetRoomRequest(RequestStatus::Done, CurrentRooms{}, kPublic));
    EXPECT_TRUE(list.openRoomList.empty());
    EXPECT_TRUE(list.closedRoomList.empty());
    EXPECT_EQ(list.nameFilter, Manager::NameFilter::Down);  // an empty list resets nothing
}

}  // namespace

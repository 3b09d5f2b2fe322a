/*
 * Checks the plain calculations behind the lobby's list and tabs, without a world or a layout. One
 * part turns a room's data into the texts of its columns, which depend on the view and on the
 * number suffixes of a helper. The other asks what a tab does: which one opens for a room kind,
 * what a press sets and loads, and which VIP level it needs. The answers come back as values, and
 * an empty optional stands for nothing to do, so the tests look at its presence before its
 * content.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Helper.h"
#include "lobby/RoomColumns.h"
#include "lobby/RoomTabs.h"

namespace {

using lobby::MakeRoomColumns;
using lobby::RoomLobbyData;
using View = lobby::RoomsViewManager::ViewState;

// With these keys the columns shorten thousands: 40000 shows as 40K and 2500 as 2.5K.
Helper Suffixes() {
    Helper helper;
    helper.convertDataKeys = *Helper::BuildConvertDataKeys("/K/M/B");
    return helper;
}

// A room with a different amount in each money field, so a column that read the wrong one would
// show. The lower bet is 0.5 * 2000 = 1000, which gives "1K/2K" with the upper one.
RoomLobbyData Room() {
    RoomLobbyData data;
    data.roomId = "a1b2c3";
    data.name = "Texas Starter";
    data.minBets = Decimal::Parse("0.5") * Decimal(2000);
    data.maxBets = Decimal(2000);
    data.minBuyIn = Decimal(40000);
    data.maxBuyIn = Decimal(2500);
    data.currentPlayers = 3;
    data.maxPlayers = 9;
    data.payment = Decimal(1500);
    data.prizes = "50/30/20";
    return data;
}

TEST(RoomColumnsTest, EachViewShowsItsMoneyColumns) {
    const Helper helper = Suffixes();
    struct Case {
        View view;
        const char* prizes;
        const char* min;
        const char* max;
    };
    // The public and VIP views show the two buy-ins. Sit'n'Go shows the payment and each share of
    // the prizes with a percent sign. Spin'n'Go shows the payment and 100 divided by the prize
    // number without the fraction: 7 gives 14 and 3 gives 33. A zero gives 0 and is not divided
    // by.
    const Case cases[] = {
        {View::Public, "50/30/20", "40K", "2.5K"},
        {View::Vip, "", "40K", "2.5K"},
        {View::Sitngo, "50/30/20", "1.5K", "50% 30% 20%"},
        {View::Sitngo, "100", "1.5K", "100%"},
        {View::Sitngo, "60/40", "1.5K", "60% 40%"},
        {View::SpinNGo, "2", "1.5K", "50"},
        {View::SpinNGo, "7", "1.5K", "14"},
        {View::SpinNGo, "3", "1.5K", "33"},
        {View::SpinNGo, "0", "1.5K", "0"},
        {View::SpinNGo, "two", "1.5K", ""},  // no whole number: left empty, with a log line
    };
    for (const Case& c : cases) {
        // The same prizes occur in several views, so a failure names both.
        SCOPED_TRACE(std::string(c.prizes) + " in view " +
                     std::to_string(static_cast<int>(c.view)));
        RoomLobbyData data = Room();
        data.prizes = c.prizes;
        const lobby::RoomColumns columns = MakeRoomColumns(data, c.view, helper);
        EXPECT_EQ(columns.min, c.min);
        EXPECT_EQ(columns.max, c.max);
        // Bets, players and name do not depend on the view, so they are the same for every case.
        EXPECT_EQ(columns.bets, "1K/2K");
        EXPECT_EQ(columns.players, "3/9");
        EXPECT_EQ(columns.roomName, "Texas Starter");
    }
}

TEST(RoomColumnsTest, TheShortIdIsTheLastThreeCharactersAndAShorterIdShowsWhole) {
    const Helper helper;
    // The id "101" is exactly three long. The shorter ones have no third character from the end to
    // start at and must come back whole.
    const std::pair<const char*, const char*> cases[] = {
        {"a1b2c3", "2c3"}, {"101", "101"}, {"42", "42"}, {"7", "7"}, {"", ""}};
    for (const auto& [id, shown] : cases) {
        RoomLobbyData data = Room();
        data.roomId = id;
        EXPECT_EQ(MakeRoomColumns(data, View::Public, helper).roomId, shown) << id;
    }
}

TEST(RoomTabsTest, TheLobbyOpensOnTheTabOfTheRoomKind) {
    // An empty tab means that no choice is expected. The fields after it are then not compared.
    struct Case {
        CurrentRoom kind;
        bool allIn;
        std::optional<Rooms> tab;
        View list;
        const char* second;
        bool clickable;
    };
    // The VIP kind has a tab only without the all-in flag. The space in front of the second header
    // belongs to the text.
    const Case cases[] = {
        {CurrentRoom::Public, false, Rooms::Public, View::Public, " MAX", true},
        {CurrentRoom::SitnGo, false, Rooms::SitnGo, View::Sitngo, " PRIZE", false},
        {CurrentRoom::Vip, false, Rooms::Vip, View::Vip, " MAX", true},
        {CurrentRoom::Vip, true, std::nullopt, View::None, "", false},
        {CurrentRoom::SpinNGo, false, Rooms::SpinNGo, View::SpinNGo, " MAX", true},
        {CurrentRoom::Private, false, std::nullopt, View::None, "", false},
        {CurrentRoom::Highroller, false, std::nullopt, View::None, "", false},
        {CurrentRoom::PvpReady, false, std::nullopt, View::None, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const auto choice = lobby::TabOnOpen(c.kind, c.allIn);
        ASSERT_EQ(choice.has_value(), c.tab.has_value());
        // The check above has made sure that both sides are empty here, so there is nothing more
        // to compare.
        if (!choice) continue;
        EXPECT_EQ(choice->tab, *c.tab);
        EXPECT_EQ(choice->list, c.list);
        EXPECT_EQ(std::string(choice->secondHeader), c.second);
        EXPECT_EQ(choice->secondClickable, c.clickable);
    }
}

TEST(RoomTabsTest, APressedTabSetsTheAllInFlagAndLoadsItsList) {
    // The flag has three outcomes: true sets it, false clears it and an empty value leaves it
    // alone. An empty room means that the press loads no list.
    struct Case {
        Rooms tab;
        std::optional<bool> allIn;
        std::optional<CurrentRoom> room;
        View list;
        const char* first;
        const char* second;
        bool centred;
        bool clickable;
    };
    // The all-in tab sets the flag and loads nothing, while the private and high roller tabs do
    // neither. Sit'n'Go alone has a centred second header, and among the tabs that load a list it
    // alone has one that cannot be clicked.
    const Case cases[] = {
        {Rooms::Public, false, CurrentRoom::Public, View::Public, "MIN", " MAX", false, true},
        {Rooms::Vip, false, CurrentRoom::Vip, View::Vip, "MIN", " MAX", false, true},
        {Rooms::SitnGo, false, CurrentRoom::SitnGo, View::Sitngo, "FEE", " PRIZE", true, false},
        {Rooms::SpinNGo, false, CurrentRoom::SpinNGo, View::SpinNGo, "FEE", " PRIZE", false, true},
        {Rooms::AllIn, true, std::nullopt, View::None, "", "", false, false},
        {Rooms::Private, std::nullopt, std::nullopt, View::None, "", "", false, false},
        {Rooms::Highroller, std::nullopt, std::nullopt, View::None, "", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tab));
        const lobby::TabSwitch step = lobby::TabOnSend(c.tab);
        EXPECT_EQ(step.isAllInRoom, c.allIn);
        // Stops the test on a mismatch, because the expected room is read below without a further
        // check.
        ASSERT_EQ(step.choice.has_value(), c.room.has_value());
        if (!step.choice) continue;
        EXPECT_EQ(step.choice->room, *c.room);
        EXPECT_EQ(step.choice->list, c.list);
        EXPECT_EQ(std::string(step.choice->firstHeader), c.first);
        EXPECT_EQ(std::string(step.choice->secondHeader), c.second);
        EXPECT_EQ(step.choice->secondCentred, c.centred);
        EXPECT_EQ(step.choice->secondClickable, c.clickable);
    }
}

TEST(RoomTabsTest, TheVipAndAllInTabsNeedAVipLevel) {
    // Level 0 is enough for these tabs.
    for (Rooms tab : {Rooms::Public, Rooms::SitnGo, Rooms::SpinNGo, Rooms::Private})
        EXPECT_TRUE(lobby::MayOpenTab(tab, 0)) << static_cast<int>(tab);
    // The gate lies between 0 and 1, and a negative level counts as none.
    for (Rooms tab : {Rooms::Vip, Rooms::AllIn}) {
        EXPECT_FALSE(lobby::MayOpenTab(tab, 0)) << static_cast<int>(tab);
        EXPECT_FALSE(lobby::MayOpenTab(tab, -1)) << static_cast<int>(tab);
        EXPECT_TRUE(lobby::MayOpenTab(tab, 1)) << static_cast<int>(tab);
    }
}

}  // namespace

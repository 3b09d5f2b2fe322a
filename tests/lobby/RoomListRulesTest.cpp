/*
 * Checks the rules that decide whether a room appears in a lobby list, whether its row is locked
 * for the player's level, and what the row's data holds. The rule functions take plain values and
 * a PocketRoom, so the tests run tables of small rooms through them without a world or a server.
 * The last two tests cover the step from a room to its row data, including the shortened name.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "lobby/RoomListRules.h"
#include "lobby/RoomLobbyData.h"

namespace {

PocketRoom Room(int taken, int max) {
    PocketRoom room;
    room.takenPlaces = taken;
    room.maxPlaces = max;
    return room;
}

// A room counts as empty with nobody seated and as full when the seated players equal the maximum.
// A room of 0/0 is both, so switching off either view hides it; 3/6 is neither and stays visible
// with both off.
TEST(RoomListRules, VisibilitySwitches) {
    struct Case {
        int taken, max;
        bool emptyView, fullView, shown;
    };
    const Case cases[] = {
        {0, 6, true, true, true},   {3, 6, true, true, true},    {6, 6, true, true, true},
        {0, 6, false, true, false}, {3, 6, false, true, true},   {6, 6, false, true, true},
        {0, 6, true, false, true},  {3, 6, true, false, true},   {6, 6, true, false, false},
        {0, 0, true, true, true},   {0, 0, false, true, false},  {0, 0, true, false, false},
        {3, 6, false, false, true}, {0, 6, false, false, false}, {6, 6, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lobby::IsRoomShown(Room(c.taken, c.max), c.emptyView, c.fullView), c.shown)
            << c.taken << "/" << c.max << " empty " << c.emptyView << " full " << c.fullView;
    }
}

// Public drops names containing "[H]", in that exact case. The two sit-and-go kinds need their
// flag to match exactly, so upper case or a trailing blank fails. Vip compares whether the name
// contains lower-case "allin" with the all-in switch: "vip Allin" counts as an ordinary room. The
// other kinds listed here accept names and flags that would fail elsewhere.
TEST(RoomListRules, RoomKinds) {
    struct Case {
        CurrentRoom kind;
        bool allIn;
        const char* name;
        const char* flags;
        bool shown;
    };
    const Case cases[] = {
        {CurrentRoom::Public, false, "Table 1", "", true},
        {CurrentRoom::Public, false, "Table [H]", "", false},
        {CurrentRoom::Public, false, "Table [h]", "", true},
        {CurrentRoom::SitnGo, false, "S", "sng:static", true},
        {CurrentRoom::SitnGo, false, "S", "sng:random", false},
        {CurrentRoom::SitnGo, false, "S", "SNG:STATIC", false},
        {CurrentRoom::SitnGo, false, "S", "sng:static ", false},
        {CurrentRoom::SpinNGo, false, "S", "sng:random", true},
        {CurrentRoom::SpinNGo, false, "S", "sng:static", false},
        {CurrentRoom::SpinNGo, false, "S", "", false},
        {CurrentRoom::Vip, false, "vip allin 1", "", false},
        {CurrentRoom::Vip, true, "vip allin 1", "", true},
        {CurrentRoom::Vip, false, "vip 1", "", true},
        {CurrentRoom::Vip, true, "vip 1", "", false},
        {CurrentRoom::Vip, true, "vip Allin", "", false},
        {CurrentRoom::Vip, false, "vip Allin", "", true},
        {CurrentRoom::Private, false, "[H] allin", "sng:random", true},
        {CurrentRoom::PvpReady, false, "[H]", "", true},
        {CurrentRoom::PvpAccept, true, "x", "", true},
        {CurrentRoom::Highroller, false, "[H]", "", true},
    };
    for (const Case& c : cases) {
        PocketRoom room;
        room.roomName = c.name;
        room.flags = c.flags;
        EXPECT_EQ(lobby::IsOfRoomKind(room, c.kind, c.allIn), c.shown)
            << static_cast<int>(c.kind) << " " << c.allIn << " '" << c.name << "' '" << c.flags
            << "'";
    }
}

TEST(RoomListRules, LevelLock) {
    config::Levels levels;
    levels.levels = {
        {1, 0, 10, "one"}, {2, 100, 50, "two"}, {3, 300, 100, "three"}, {4, 900, 0, "four"}};
    struct Case {
        std::optional<int> level;
        const char* smallBet;
        bool locked;
    };
    // A room locks when its stake is strictly above the highest of the player's level: at level 3,
    // 100 is open and 100.01 is locked. A level without an entry in the table locks nothing.
    const Case cases[] = {
        {3, "100", false},
        {3, "200", true},
        {3, "100.01", true},
        {3, "99.5", false},
        {1, "10", false},
        {1, "20", true},
        {2, "50.0", false},
        {4, "1000000", false},             // a highest big blind of 0 is no limit
        {0, "1000000", false},             // below the table
        {-1, "1000000", false},            //
        {5, "1000000", false},             // past the configured levels
        {std::nullopt, "1000000", false},  // the level is not known yet
    };
    for (const Case& c : cases) {
        // The −99 appears only in the failure message, for a case without a level.
        EXPECT_EQ(lobby::IsRoomLocked(Decimal::Parse(c.smallBet), c.level, &levels), c.locked)
            << c.level.value_or(-99) << " " << c.smallBet;
    }
    EXPECT_FALSE(lobby::IsRoomLocked(Decimal(500), 3, nullptr));  // no level table loaded
}

TEST(RoomLobbyData, FilledFromTheRoom) {
    PocketRoom room;
    room.roomId = "r7";
    room.roomName = "High|rollers|only";
    room.smallBet = Decimal(10);
    room.minBuyIn = Decimal(200);
    room.maxBuyIn = Decimal(1000);
    room.takenPlaces = 3;
    room.maxPlaces = 9;
    room.password = true;
    room.payment = Decimal::Parse("2.5");
    room.prizes = "50/30/20";

    const lobby::RoomLobbyData data = lobby::MakeRoomLobbyData(room, CurrentRoom::Public);
    EXPECT_EQ(data.roomId, "r7");
    EXPECT_EQ(data.name, "High");
    // The lower bet is half of the room's smallBet, 10 / 2, while the upper one is smallBet
    // itself. Comparing text also fixes the number of decimals shown.
    EXPECT_EQ(data.minBets.ToString(), "5.0");
    EXPECT_EQ(data.maxBets, Decimal(10));
    EXPECT_EQ(data.minBuyIn, Decimal(200));
    EXPECT_EQ(data.maxBuyIn, Decimal(1000));
    EXPECT_EQ(data.currentPlayers, 3);
    EXPECT_EQ(data.maxPlayers, 9);
    EXPECT_TRUE(data.speed.empty());
    EXPECT_TRUE(data.password);
    EXPECT_EQ(data.payment.ToString(), "2.5");
    EXPECT_EQ(data.prizes, "50/30/20");

    // The same room is converted again, so the zero buy-ins can come only from the changed kind.
    const lobby::RoomLobbyData sitngo = lobby::MakeRoomLobbyData(room, CurrentRoom::SitnGo);
    EXPECT_TRUE(sitngo.minBuyIn.IsZero());
    EXPECT_TRUE(sitngo.maxBuyIn.IsZero());
}

TEST(RoomLobbyData, DisplayNameIsThePartBeforeTheFirstBar) {
    EXPECT_EQ(lobby::DisplayName("Plain"), "Plain");
    EXPECT_EQ(lobby::DisplayName("a|b|c"), "a");
    // A bar in first place leaves an empty name; the text after it is not used instead.
    EXPECT_EQ(lobby::DisplayName("|hidden"), "");
    EXPECT_EQ(lobby::DisplayName(""), "");
}

}  // namespace

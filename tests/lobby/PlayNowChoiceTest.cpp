/*
 * Checks how one room is picked for a player who wants to play at once. Rooms builds a list from
 * short specs, ChoosePlayNowRoom returns an optional index into that list, and Chosen turns the
 * index into a room id that can be compared. One test walks through the rules with a single
 * possible answer per case; the other presses many times to see that the draw among equal rooms is
 * even.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "lobby/PlayNowChoice.h"

namespace {

struct RoomSpec {
    const char* id;
    int taken;
    int free;
    bool password;
    const char* smallBet;
    const char* minBuyIn;
};

// Keeps the order of the specs, which matters because the fall-back takes the first room that
// fits.
std::vector<PocketRoom> Rooms(std::initializer_list<RoomSpec> specs) {
    std::vector<PocketRoom> rooms;
    for (const RoomSpec& spec : specs) {
        PocketRoom room;
        room.roomId = spec.id;
        room.takenPlaces = spec.taken;
        room.freePlaces = spec.free;
        room.password = spec.password;
        room.smallBet = Decimal::Parse(spec.smallBet);
        room.minBuyIn = Decimal::Parse(spec.minBuyIn);
        rooms.push_back(room);
    }
    return rooms;
}

// Level 1 plays big blinds up to 10, level 2 anything (0: no limit), level 3 up to 100.
config::Levels LevelTable() {
    config::Levels levels;
    levels.levels = {{1, 0, 10, "Rookie"}, {2, 100, 0, "Player"}, {3, 300, 100, "Pro"}};
    return levels;
}

// An empty index becomes "none", so a case that expects no room is compared like the others.
std::string Chosen(const std::vector<PocketRoom>& rooms, std::optional<std::size_t> index) {
    return index ? rooms[*index].roomId : std::string("none");
}

TEST(PlayNowChoice, OneRoomOrNoneByTheRules) {
    const config::Levels levels = LevelTable();
    struct Case {
        const char* what;
        std::vector<PocketRoom> rooms;
        const char* balance;
        std::optional<int> level;
        const char* chosen;
    };
    // A candidate has someone seated, a free place, no password, a stake within the level and a
    // buy-in strictly below the balance. Without one, the first room with a free place, no
    // password and a fitting stake is taken, even if empty or too dear. With rooms a to d, a has a
    // password and b's 50 is above 10, so c wins although its 900 exceeds 500; d comes later.
    const Case cases[] = {
        {"the one affordable candidate", Rooms({{"a", 2, 3, false, "5", "100"}}), "500", 1, "a"},
        {"an empty list", {}, "500", 1, "none"},
        {"an empty room is no candidate: the fall-back takes it",
         Rooms({{"a", 0, 6, false, "5", "100"}, {"b", 2, 3, false, "5", "100"}}), "500", 1, "b"},
        {"a full room never", Rooms({{"a", 6, 0, false, "5", "100"}}), "500", 1, "none"},
        {"a room with a password never", Rooms({{"a", 2, 3, true, "5", "100"}}), "500", 1, "none"},
        {"a stake above the level never", Rooms({{"a", 2, 3, false, "20", "100"}}), "500", 1,
         "none"},
        {"a stake equal to the level's highest fits", Rooms({{"a", 2, 3, false, "10", "100"}}),
         "500", 1, "a"},
        {"a highest of 0 takes every stake", Rooms({{"a", 2, 3, false, "5000", "100"}}), "500", 2,
         "a"},
        {"a balance equal to the buy-in falls back to the first open room",
         Rooms({{"a", 0, 6, false, "5", "900"}, {"b", 2, 3, false, "5", "500"}}), "500", 1, "a"},
        {"no affordable candidate: the first open, fitting room, unaffordable too",
         Rooms({{"a", 2, 3, true, "5", "1"},
                {"b", 2, 3, false, "50", "1"},
                {"c", 2, 3, false, "5", "900"},
                {"d", 0, 6, false, "5", "1"}}),
         "500", 1, "c"},
        {"an affordable candidate wins over an earlier fall-back room",
         Rooms({{"a", 0, 6, false, "5", "1"}, {"b", 2, 3, false, "5", "100"}}), "500", 1, "b"},
        {"a level past the table limits nothing", Rooms({{"a", 2, 3, false, "5000", "100"}}), "500",
         9, "a"},
        {"no level known limits nothing", Rooms({{"a", 2, 3, false, "5000", "100"}}), "500",
         std::nullopt, "a"},
        {"amounts compare as decimals", Rooms({{"a", 2, 3, false, "10.00", "499.99"}}), "500.0", 1,
         "a"},
    };
    for (const Case& c : cases) {
        // Seeded anew for each case, so the result does not depend on the cases before it.
        std::mt19937 random(7);
        const lobby::PlayNowPlayer player{Decimal::Parse(c.balance), c.level, &levels};
        EXPECT_EQ(Chosen(c.rooms, lobby::ChoosePlayNowRoom(c.rooms, player, random)), c.chosen)
            << c.what;
    }
}

// Three of the four rooms are affordable, so 3000 presses should give each about 1000. The margin
// of 150 is more than five standard deviations (about 26), and the fixed seed makes the run
// repeatable. The three differ in seated players, so a draw weighted by them would show.
TEST(PlayNowChoice, EveryAffordableRoomHasTheSameChance) {
    const config::Levels levels = LevelTable();
    const std::vector<PocketRoom> rooms = Rooms({{"a", 2, 3, false, "5", "100"},
                                                 {"poor", 2, 3, false, "5", "900"},
                                                 {"b", 1, 5, false, "5", "100"},
                                                 {"c", 4, 1, false, "5", "100"}});
    const lobby::PlayNowPlayer player{Decimal::Parse("500"), 1, &levels};
    std::mt19937 random(2024);
    std::map<std::string, int> counts;
    constexpr int kPresses = 3000;
    for (int i = 0; i < kPresses; ++i)
        ++counts[Chosen(rooms, lobby::ChoosePlayNowRoom(rooms, player, random))];
    EXPECT_EQ(counts.count("poor"), 0u);
    for (const char* id : {"a", "b", "c"}) {
        EXPECT_GT(counts[id], kPresses / 3 - 150) << id;
        EXPECT_LT(counts[id], kPresses / 3 + 150) << id;
    }
}

}  // namespace

/*
 * Checks what the dealer takes from outside: the text of a room catalogue and the amounts in a
 * player's requests. The catalogue tests build JSON from small pieces, pass it to the parser and
 * look at both the result and the error text it fills in. One of them reads the shipped rooms from
 * the source tree, so it needs POKER_SOURCE_DIR in the environment. The last one drives a Dealer
 * through deposit, join and sit-in, with a sink that drops the frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tools/devserver/dealer/Dealer.h"
#include "tools/devserver/dealer/RoomSettings.h"

using namespace dealer;

namespace {

// The id is "1" whatever the places, so two of these in one list are the duplicate that the
// "twice" case needs.
std::string Room(int places) {
    return R"({"roomId":"1","maxPlaces":)" + std::to_string(places) +
           R"(,"smallBet":20,"minBuyIn":100,"maxBuyIn":1000})";
}

class NoSink final : public FrameSink {
  public:
    void Send(const std::string&) override {}
};

// Rooms as a catalogue's list, built by appending (g++ 12 at -O3 warns falsely on
// "literal" + std::string&&).
std::string InList(const std::string& rooms) {
    std::string text = "[";
    text += rooms;
    text += ']';
    return text;
}

}  // namespace

TEST(RoomCatalogue, RoomsHaveTwoToNinePlaces) {
    std::string error;
    EXPECT_TRUE(ParseCatalogue(InList(Room(kMinPlaces)), error));
    EXPECT_TRUE(ParseCatalogue(InList(Room(kMaxPlaces)), error));
    EXPECT_FALSE(ParseCatalogue(InList(Room(kMaxPlaces + 1)), error));
    EXPECT_FALSE(ParseCatalogue(InList(Room(kMinPlaces - 1)), error));
    EXPECT_NE(error.find("places"), std::string::npos);
}

TEST(RoomCatalogue, BadCataloguesAreRefusedWithTheReason) {
    // Each reason is a fragment that the error must contain, not its whole text. The prizes 60 and
    // 30 make 90, and the refusal has to mention 100.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", "room catalogue"},
        {R"({"roomId":"1"})", "not a list"},
        {InList(Room(6) + "," + Room(6)), "twice"},
        {R"([{"roomId":"1","roomType":"stud"}])", "roomType"},
        {R"([{"roomId":"1","kind":"sitngo","payment":10,"stack":100,"prizes":[60,30]}])", "100"},
        {R"([{"roomId":"1","maxPlaces":"six"}])", "room catalogue"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(ParseCatalogue(text, error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << ": " << error;
    }
}

TEST(RoomCatalogue, ACatalogueIsReadUpToItsSizeLimit) {
    const std::string rooms = InList(Room(6));
    std::string error;
    // Trailing spaces are valid JSON whitespace, so only the length differs: the first text has
    // exactly kMaxCatalogueBytes bytes, the second one more.
    EXPECT_TRUE(ParseCatalogue(rooms + std::string(kMaxCatalogueBytes - rooms.size(), ' '), error));
    EXPECT_FALSE(
        ParseCatalogue(rooms + std::string(kMaxCatalogueBytes - rooms.size() + 1, ' '), error));
    EXPECT_EQ(error, "room catalogue too large");
}

// The cash rooms without a VIP gate are where a person who tries the client sits first: each
// gives him time to read the table and act. The tournaments stay quick, for the tests that play
// them to their end.
TEST(RoomCatalogue, TheShippedCashRoomsGiveAPersonTimeToAct) {
    const char* source = std::getenv("POKER_SOURCE_DIR");
    // A path must not be built from a null pointer, so an unset variable ends the test here.
    ASSERT_TRUE(source);
    std::string error;
    const auto rooms = ReadCatalogue(
        std::filesystem::path(source) / "tools/devserver/data/dealer/rooms.json", error);
    ASSERT_TRUE(rooms) << error;
    int cashRooms = 0;
    for (const RoomSettings& room : *rooms) {
        if (room.sitAndGo || room.vip) continue;
        ++cashRooms;
        EXPECT_GE(room.autoFold, 25) << room.roomName;
    }
    // Without this count, a catalogue with no such rooms would pass, as the loop would compare
    // nothing.
    EXPECT_GE(cashRooms, 6);
}

TEST(DealerRequests, AmountsAreWholeChipsUpToTheLimit) {
    NoSink sink;
    RoomSettings room;
    room.roomId = "1";
    room.maxPlaces = 2;
    room.maxBuyIn = kMaxRequestAmount;
    Dealer dealer({room}, 1, sink);
    dealer.Deposit(5, kMaxRequestAmount);
    dealer.Handle("/poker/join_room", {{"roomId", "1"}}, 5, "t", 0);
    // A refused sit-in leaves the player unseated, so he can try each amount in turn and still sit
    // down with the last one. "12." is refused for its bare point, while the ".00" further down is
    // accepted as whole chips.
    for (const char* bad : {"", "12.5", "1e3", "-5", "0x10", "12.", "1000000000001"})
        EXPECT_EQ(
            dealer.Handle("/poker/sit_in", {{"buyIn", bad}, {"placeId", "-1"}}, 5, "t", 0).body,
            R"({"result":false,"cause":"bad buy-in or place"})")
            << bad;
    EXPECT_EQ(
        dealer
            .Handle("/poker/sit_in", {{"buyIn", "1000000000000.00"}, {"placeId", "-1"}}, 5, "t", 0)
            .body,
        R"({"result":true})");
}

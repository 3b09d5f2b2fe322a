// A three-handed hand dealt by the dealer in which the player, the short stack, is all in before
// the flop and the two computer players play on for a side pot to a showdown. Recorded as its
// frames: the client's table tests replay it.
#include <gtest/gtest.h>

#include <sstream>
#include <variant>

#include "HandRecording.h"
#include "data/json/JsonReader.h"
#include "data/records/RoomMessageData.h"

using namespace dealer;
using dealertest::kRecordingPlayer;

namespace {

// The seed whose shuffle and computer players give that hand.
constexpr std::uint64_t kSeed = 51;

// The heads-up room's stakes and buy-ins, with a third seat and a second computer player.
RoomSettings ThreeHandedRoom() {
    RoomSettings room = dealertest::HeadsUpRoom();
    room.roomId = "104";
    room.roomName = "Three Handed";
    room.maxPlaces = 3;
    room.bots = 2;
    return room;
}

// Sits down with the smallest buy-in, goes all in at the first turn and lets the hand run out.
std::string RecordHand(std::uint64_t seed) {
    return dealertest::RecordHands(ThreeHandedRoom(), seed, "1000", [](Dealer& d, Millis now) {
        d.Handle("/poker/game/all_in", {}, kRecordingPlayer, "tok", now);
    });
}

struct HandShape {
    bool sidePotPaid = false;  // a payout from the side pot ("rest")
    bool showdown = false;
    int allIns = 0;
};

HandShape ShapeOf(const std::string& recording) {
    HandShape shape;
    std::istringstream lines(recording);
    for (std::string frame; std::getline(lines, frame);) {
        if (frame.find(R"("target":"room_)") != 1) continue;
        auto envelope = core::json::Read<RoomMessageData>(frame);
        if (!envelope || !envelope->data.events) continue;
        for (const RoomData& event : *envelope->data.events) {
            if (std::holds_alternative<AllInEventObject>(event.record)) ++shape.allIns;
            if (const auto* round = std::get_if<RoundEventObject>(&event.record))
                shape.showdown = shape.showdown || round->round == "SHOWDOWN";
            if (const auto* winner = std::get_if<WinnerEventObject>(&event.record))
                shape.sidePotPaid = !winner->rest.empty() && !winner->winners.empty();
        }
    }
    return shape;
}

}  // namespace

TEST(SidePotHand, TheShortStackWinsTheMainPotAndAnotherPlayerTheSidePot) {
    const std::string recording = RecordHand(kSeed);
    const HandShape shape = ShapeOf(recording);
    EXPECT_TRUE(shape.showdown);
    EXPECT_TRUE(shape.sidePotPaid);
    EXPECT_GE(shape.allIns, 1);

    dealertest::ExpectFixture(recording, "side_pot_hand.jsonl");
}

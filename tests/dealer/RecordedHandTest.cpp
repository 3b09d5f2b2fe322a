// A whole hand dealt by the dealer, recorded as its frames and read back with the client's own
// realtime records. The recording is kept as a fixture that the client's record tests replay.
#include <gtest/gtest.h>

#include <sstream>
#include <variant>

#include "HandRecording.h"
#include "data/json/JsonReader.h"
#include "data/records/CurrentRooms.h"
#include "data/records/PlayerMessageData.h"
#include "data/records/RoomInfo.h"
#include "data/records/RoomMessageData.h"

using namespace dealer;

namespace {

constexpr int kPlayer = dealertest::kRecordingPlayer;

// getline drops the line ends, and the newline after the last frame adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Joins, sits down and plays one hand against the computer player, checking or calling.
std::string RecordOneHand() {
    return dealertest::RecordHands(
        dealertest::HeadsUpRoom(), 11, "2000", [](Dealer& d, Millis now) {
            // Checking is tried first, and any answer but acceptance leads to a call at the same
            // moment. He never bets or folds of his own accord.
            if (d.Handle("/poker/game/check", {}, kPlayer, "tok", now).body != R"({"result":true})")
                d.Handle("/poker/game/call", {}, kPlayer, "tok", now);
        });
}

}  // namespace

TEST(RecordedHand, EveryFrameReadsIntoTheClientsRecords) {
    const std::string recording = RecordOneHand();
    const auto frames = Lines(recording);
    ASSERT_GT(frames.size(), 5u);
    std::vector<std::string> rounds;
    int pocketCards = 0;
    for (const auto& frame : frames) {
        // Position 1 is right after the opening brace, so the target has to be the first key.
        // Frames without a room target are read as messages to the player.
        if (frame.find(R"("target":"room_)") == 1) {
            auto envelope = core::json::Read<RoomMessageData>(frame);
            ASSERT_TRUE(envelope) << envelope.error().Describe() << "\n" << frame;
            ASSERT_EQ(envelope->eventType, "RoomEvent");
            ASSERT_TRUE(envelope->data.events);
            for (const RoomData& event : *envelope->data.events) {
                // An envelope can be read even though an event inside it failed, so each event is
                // checked for its own error, and then that its variant holds a real record and not
                // the empty alternative.
                ASSERT_FALSE(event.recordError)
                    << event.eventType << ": " << event.recordError->Describe();
                ASSERT_FALSE(std::holds_alternative<std::monostate>(event.record))
                    << event.eventType;
                if (const auto* round = std::get_if<RoundEventObject>(&event.record))
                    rounds.push_back(round->round);
                if (const auto* winner = std::get_if<WinnerEventObject>(&event.record)) {
                    // Adds up the stacks after the payout. The player's 2000 and the computer
                    // player's 2500 make 4500, whoever wins the hand.
                    Decimal stacks;
                    for (const RoomUser& player : winner->players)
                        stacks = stacks + player.stack->value;
                    EXPECT_EQ(stacks.ToString(), "4500") << "the two buy-ins, no chip lost or made";
                }
            }
        } else {
            auto envelope = core::json::Read<PlayerMessageData>(frame);
            ASSERT_TRUE(envelope) << envelope.error().Describe() << "\n" << frame;
            // The requests were made with the token "tok", which must not turn up here: a fixture
            // is kept and should carry a fixed name in its place.
            EXPECT_EQ(envelope->target, "player_recorded") << "no game token in a recording";
            if (envelope->eventType == "PocketCardsEvent") ++pocketCards;
            if (envelope->eventType == "JoinRoomEvent") {
                // The room and the game are JSON values nested in the event's data, so each is
                // read into its own record in a second step.
                auto room = core::json::Read<RoomInfo>(*envelope->data.Find("roomInfo"));
                ASSERT_TRUE(room) << room.error().Describe();
                EXPECT_EQ(room->roomType, "texas");
                auto game = core::json::Read<GameInfo>(*envelope->data.Find("gameInfo"));
                ASSERT_TRUE(game) << game.error().Describe();
            }
        }
    }
    // Two players are dealt cards, but only one such event may appear; a second would show the
    // computer player's hand.
    EXPECT_EQ(pocketCards, 1) << "the player's own cards only";
    // Must come before the checks by position, which read the first, second and last entries.
    ASSERT_GE(rounds.size(), 3u);
    EXPECT_EQ(rounds.front(), "START_GAME");
    EXPECT_EQ(rounds[1], "PREFLOP");
    EXPECT_EQ(rounds.back(), "END_GAME");

    // The same seed deals the same hand: the recording is the fixture the client's tests replay.
    dealertest::ExpectFixture(recording, "dealt_hand.jsonl");
}

TEST(RecordedHand, TheRoomListsReadAsTheClientsRoomRecords) {
    dealertest::CollectingSink sink;
    // Starts as a copy of the cash room and gets its own id, since both rooms go to the same
    // dealer. With no computer players, nobody sits there at the start.
    RoomSettings sitAndGo = dealertest::HeadsUpRoom();
    sitAndGo.roomId = "401";
    sitAndGo.sitAndGo = true;
    sitAndGo.payment = 500;
    sitAndGo.startStack = 1000;
    sitAndGo.prizes = {100};
    sitAndGo.bots = 0;
    Dealer dealer({dealertest::HeadsUpRoom(), sitAndGo}, 1, sink);
    // Both rooms are at the dealer, so a list of one shows that the type in the request picks
    // between them.
    const auto cash = dealer.Handle(
        "/lobby/get_rooms", {{"subType", "default"}, {"game", "texas"}, {"type", "QZ_POKER"}},
        kPlayer, "tok", 0);
    auto rooms = core::json::Read<CurrentRooms>(cash.body);
    ASSERT_TRUE(rooms) << rooms.error().Describe();
    ASSERT_EQ(rooms->rooms.size(), 1u);
    EXPECT_EQ(rooms->rooms[0].roomId, "103");
    // Nobody has joined and the clock has not moved, so the computer player must take his seat
    // when the dealer is set up.
    EXPECT_EQ(rooms->rooms[0].takenPlaces, 1) << "the computer player";
    EXPECT_EQ(rooms->rooms[0].smallBet.ToString(), "50");
    // The same request with the tournament type must return only the other room. The subType here
    // is the text "null", not a missing value.
    const auto tournaments = dealer.Handle(
        "/lobby/get_rooms", {{"subType", "null"}, {"game", "texas"}, {"type", "QZ_POKER_SITNGO"}},
        kPlayer, "tok", 0);
    rooms = core::json::Read<CurrentRooms>(tournaments.body);
    ASSERT_TRUE(rooms) << rooms.error().Describe();
    ASSERT_EQ(rooms->rooms.size(), 1u);
    EXPECT_EQ(rooms->rooms[0].flags, "sng:static");
    // The list of prizes arrives as text, here the single share of 100.
    EXPECT_EQ(rooms->rooms[0].prizes, "100");
    EXPECT_EQ(rooms->rooms[0].payment.ToString(), "500");
}

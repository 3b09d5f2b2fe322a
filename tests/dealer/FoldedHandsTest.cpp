// Two heads-up hands dealt by the dealer in which the player folds at once: each ends without a
// showdown, the computer player taking the blinds, and the next hand's blinds follow a short
// result. Recorded as its frames: the client's table tests replay it.
#include <gtest/gtest.h>

#include <sstream>
#include <variant>

#include "HandRecording.h"
#include "data/json/JsonReader.h"
#include "data/records/RoomMessageData.h"

using namespace dealer;
using dealertest::kRecordingPlayer;

TEST(FoldedHands, EachHandEndsWithoutAShowdownAndTheNextOneFollows) {
    const std::string recording = dealertest::RecordHands(
        dealertest::HeadsUpRoom(), 5, "2000",
        [](Dealer& d, Millis now) {
            d.Handle("/poker/game/fold", {}, kRecordingPlayer, "tok", now);
        },
        2);
    int results = 0;
    int blinds = 0;
    bool showdown = false;
    std::istringstream lines(recording);
    for (std::string frame; std::getline(lines, frame);) {
        if (frame.find(R"("target":"room_)") != 1) continue;
        auto envelope = core::json::Read<RoomMessageData>(frame);
        ASSERT_TRUE(envelope && envelope->data.events) << frame;
        for (const RoomData& event : *envelope->data.events) {
            blinds += std::holds_alternative<BlindEventObject>(event.record);
            if (const auto* round = std::get_if<RoundEventObject>(&event.record))
                showdown = showdown || round->round == "SHOWDOWN";
            if (const auto* result = std::get_if<WinnerEventObject>(&event.record)) {
                ++results;
                EXPECT_TRUE(result->auto_);
                ASSERT_EQ(result->winners.size(), 1u);
                EXPECT_NE(result->winners[0].playerId, kRecordingPlayer);
            }
        }
    }
    EXPECT_EQ(results, 2);
    EXPECT_EQ(blinds, 4);
    EXPECT_FALSE(showdown);

    dealertest::ExpectFixture(recording, "folded_hands.jsonl");
}

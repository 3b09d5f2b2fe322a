/*
 * Plays one person's seat at a real dealer on a simulated clock and returns the frames the dealer
 * recorded. Recording is switched on before the player joins, so that the frames of joining and
 * sitting down are included. After that each step either makes the player's move or jumps to the
 * table's next deadline. The text can then be compared with a stored fixture, or written over it
 * first.
 */
#include "HandRecording.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace dealertest {

using namespace dealer;

namespace {

// More steps than any recording takes: hands that never end stop it here.
constexpr int kMaxSteps = 600;
constexpr const char* kAccepted = R"({"result":true})";

}  // namespace

RoomSettings HeadsUpRoom() {
    RoomSettings room;
    room.roomId = "103";
    room.roomName = "Heads Up";
    room.maxPlaces = 2;
    room.smallBet = 50;
    room.minBuyIn = 1000;
    room.maxBuyIn = 5000;
    room.autoFold = 15;
    room.bots = 1;
    return room;
}

std::string ReadText(const std::string& file) {
    // A file that can't be opened gives an empty text, so a missing fixture shows up as a
    // difference from the recording.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string RecordHands(const RoomSettings& room, std::uint64_t seed, const std::string& buyIn,
                        const TurnMove& move, int hands) {
    // The process id keeps test processes that run side by side from writing to one file.
    std::string name = "dealer-hand-";
    name += room.roomId;
    name += "-";
    name += std::to_string(::getpid());
    name += ".jsonl";
    const auto file = std::filesystem::temp_directory_path() / name;
    // Game ids are the room id and the number of the hand: the second hand in room 103 is "103-2".
    const std::string lastGame = room.roomId + "-" + std::to_string(hands);
    // Declared outside the block so that it outlives the dealer, which is gone before its file is
    // read and removed.
    CollectingSink sink;
    {
        Dealer dealer({room}, seed, sink);
        EXPECT_TRUE(dealer.RecordTo(file.string()));
        // A fixed start, not the real time, so that times don't change from run to run.
        Millis now = 1'700'000'000'000;
        EXPECT_EQ(dealer
                      .Handle("/poker/join_room", {{"password", ""}, {"roomId", room.roomId}},
                              kRecordingPlayer, "tok", now)
                      .body,
                  kAccepted);
        EXPECT_EQ(dealer
                      .Handle("/poker/sit_in", {{"buyIn", buyIn}, {"placeId", "-1"}},
                              kRecordingPlayer, "tok", now)
                      .body,
                  kAccepted);
        Table* table = dealer.FindTable(room.roomId);
        EXPECT_NE(table, nullptr);
        for (int step = 0; table && step < kMaxSteps; ++step) {
            // Both conditions are needed: END_GAME alone would stop at an earlier hand, and the id
            // alone at the start of the last one. back() requires that a frame has been sent by
            // now.
            if (sink.frames.back().find("\"END_GAME\"") != std::string::npos &&
                table->GameId() == lastGame)
                break;
            // The clock stands still during a move. A refused move comes round again and uses up a
            // step, so kMaxSteps ends that loop.
            if (table->PlayerToAct() == kRecordingPlayer) {
                move(dealer, now);
                continue;
            }
            auto deadline = table->NextDeadline();
            if (!deadline) break;
            // A deadline that has already passed must not turn the clock back.
            now = std::max(now, *deadline);
            dealer.Advance(now);
        }
    }
    std::string text = ReadText(file.string());
    std::filesystem::remove(file);
    return text;
}

void ExpectFixture(const std::string& recording, const std::string& name) {
    const std::string fixture = std::string(DEALER_FIXTURES_DIR) + "/" + name;
    // The temporary stream closes at the end of this statement, so the comparison below reads the
    // complete new fixture.
    if (std::getenv("POKER_UPDATE_FIXTURES")) std::ofstream(fixture, std::ios::binary) << recording;
    EXPECT_EQ(recording, ReadText(fixture))
        << "the dealer's frames changed; run with POKER_UPDATE_FIXTURES=1 to rewrite " << fixture;
}

}  // namespace dealertest

// A three-handed hand dealt by the dealer in which the player, the short stack, is all in before
// the flop and the two computer players play on for a side pot to a showdown. Recorded as its
// frames: the client's table tests replay it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

#include "data/json/JsonReader.h"
#include "data/records/RoomMessageData.h"
#include "tools/devserver/dealer/Dealer.h"

using namespace dealer;

namespace {

constexpr int kPlayer = 5001;
// The seed whose shuffle and computer players give that hand.
constexpr std::uint64_t kSeed = 51;

class CollectingSink final : public FrameSink {
  public:
    void Send(const std::string& frame) override { frames.push_back(frame); }
    std::vector<std::string> frames;
};

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

RoomSettings ThreeHandedRoom() {
    RoomSettings room;
    room.roomId = "104";
    room.roomName = "Three Handed";
    room.maxPlaces = 3;
    room.smallBet = 50;
    room.minBuyIn = 1000;
    room.maxBuyIn = 5000;
    room.autoFold = 15;
    room.bots = 2;
    return room;
}

// Sits down with the smallest buy-in, goes all in at the first turn and lets the hand run out.
std::string RecordHand(std::uint64_t seed) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("dealer-side-pot-" + std::to_string(::getpid()) + ".jsonl");
    CollectingSink sink;
    {
        Dealer dealer({ThreeHandedRoom()}, seed, sink);
        EXPECT_TRUE(dealer.RecordTo(file.string()));
        Millis now = 1'700'000'000'000;
        dealer.Handle("/poker/join_room", {{"password", ""}, {"roomId", "104"}}, kPlayer, "tok",
                      now);
        dealer.Handle("/poker/sit_in", {{"buyIn", "1000"}, {"placeId", "-1"}}, kPlayer, "tok", now);
        Table& table = *dealer.FindTable("104");
        for (int step = 0; step < 300; ++step) {
            if (sink.frames.back().find("\"END_GAME\"") != std::string::npos &&
                table.GameId() == "104-1")
                break;
            if (table.PlayerToAct() == kPlayer) {
                dealer.Handle("/poker/game/all_in", {}, kPlayer, "tok", now);
                continue;
            }
            auto deadline = table.NextDeadline();
            if (!deadline) break;
            now = std::max(now, *deadline);
            dealer.Advance(now);
        }
    }
    std::string text = ReadText(file);
    std::filesystem::remove(file);
    return text;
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

    const std::filesystem::path fixture = std::string(DEALER_FIXTURES_DIR) + "/side_pot_hand.jsonl";
    if (std::getenv("POKER_UPDATE_FIXTURES")) std::ofstream(fixture, std::ios::binary) << recording;
    EXPECT_EQ(recording, ReadText(fixture))
        << "the dealer's frames changed; run with POKER_UPDATE_FIXTURES=1 to rewrite " << fixture;
}

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/devserver/dealer/Dealer.h"

namespace dealertest {

// The person at the dealer's table in a recording.
constexpr int kRecordingPlayer = 5001;

// The dealer's heads-up cash room (103): one computer player, a big blind of 50.
dealer::RoomSettings HeadsUpRoom();

// Keeps every frame the dealer sends.
class CollectingSink final : public dealer::FrameSink {
  public:
    void Send(const std::string& frame) override { frames.push_back(frame); }
    std::vector<std::string> frames;
};

// The player's move on his turn, as a table request (he may try another when one is refused).
using TurnMove = std::function<void(dealer::Dealer&, dealer::Millis now)>;

// The frames of a room's first `hands` hands, as the dealer's recording writes them (one a
// line): the player joins the room, sits down with the buy-in and makes `move` on each of his
// turns, and the clock jumps from one deadline of the table to the next until the last of those
// hands has ended.
std::string RecordHands(const dealer::RoomSettings& room, std::uint64_t seed,
                        const std::string& buyIn, const TurnMove& move, int hands = 1);

std::string ReadText(const std::string& file);

// The recording equals the fixture of that name in tests/records/fixtures, which the client's
// replay tests read; POKER_UPDATE_FIXTURES=1 rewrites the fixture first.
void ExpectFixture(const std::string& recording, const std::string& name);

}  // namespace dealertest

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "data/records/RoomMessageData.h"

// Lets through only the room frames of the table the player is at: the frame's target is that
// room's channel ("room_" + its id), every event that names a room names that one, a batch holds
// no more events than a table ever sends at once, and a frame that carries an index (above 0) is
// newer than the last one applied from that channel, so a frame sent twice or arriving late is
// applied once. The numbering starts again with a new snapshot of the table and with another room.
class RoomFrameGate {
  public:
    // The most events one "RoomEvent" batch may hold; a longer one is refused whole.
    static constexpr std::size_t kMaxBatchEvents = 256;

    // The channel of a room: "room_" + its id.
    static std::string ChannelOf(std::string_view roomId);

    // Why the frame is not for the table of the room `ownRoomId` (empty: the player is at no
    // room), or nothing when it is.
    std::optional<std::string> Refusal(const RoomMessageData& frame,
                                       std::string_view ownRoomId) const;
    // Notes the frame as applied; its index, if it has one, is the newest of its channel.
    void Applied(const RoomMessageData& frame);
    // The table was described afresh (a login or a join): the channel's numbering starts again.
    void Restart();

    // The index of the last frame applied from the channel below; 0 for none.
    int LastIndex() const { return lastIndex_; }

  private:
    std::string channel_;  // the channel whose index is kept
    int lastIndex_ = 0;
};

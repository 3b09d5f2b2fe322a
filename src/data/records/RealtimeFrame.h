#pragma once

#include <string_view>
#include <variant>

#include "data/json/ReadResult.h"
#include "data/records/PlayerMessageData.h"
#include "data/records/RoomMessageData.h"

// The channel of the realtime channel's frames that a target names.
enum class FrameChannel : unsigned char { None, Lobby, Player, Room };

// The channel that a target names: tested in this order, a target that contains "player",
// "lobby" or "room" (case-sensitive) names that channel; any other names none.
FrameChannel ChannelOfTarget(std::string_view target);

// A frame of the realtime channel, read once: the channel that its target names, and its
// envelope in the form that the channel's chain takes (a room frame's batch read into its
// events' records, every other frame's payload held key by key). The events of a room batch
// note where their payloads lie in the text that the frame was read from.
struct RealtimeFrame {
    FrameChannel channel = FrameChannel::None;
    // PlayerMessageData for lobby and player frames and for a frame of no channel;
    // RoomMessageData for room frames.
    std::variant<PlayerMessageData, RoomMessageData> envelope;
};

// The frame in `text`, or why it is not an envelope (not a JSON object, or a payload that the
// channel's envelope refuses).
core::json::ReadResult<RealtimeFrame> ReadRealtimeFrame(std::string_view text);

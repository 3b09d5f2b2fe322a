/*
 * Keeps one channel name and one index between frames and judges each new frame against them.
 * Refusal only reads that state, in the order target, batch size, named rooms, index, and returns
 * the first objection as text. Applied writes the state, so it belongs after a frame that Refusal
 * passed.
 */
#include "net/RoomFrameGate.h"

#include <variant>

namespace {

// The room that an event's record names; empty when it names none or has no record.
std::string_view RoomNamedBy(const RoomData& event) {
    // The visit picks the branch per record type at compile time; the view may point into the
    // event's own record, so it is to be used while the event lives.
    return std::visit(
        [](const auto& record) -> std::string_view {
            if constexpr (requires { record.roomId; })
                return record.roomId;
            else
                return {};
        },
        event.record);
}

}  // namespace

std::string RoomFrameGate::ChannelOf(std::string_view roomId) {
    return "room_" + std::string(roomId);
}

std::optional<std::string> RoomFrameGate::Refusal(const RoomMessageData& frame,
                                                  std::string_view ownRoomId) const {
    if (ownRoomId.empty()) return "the player is at no room";
    const std::string channel = ChannelOf(ownRoomId);
    if (frame.target != channel)
        return "its target \"" + frame.target + "\" is not the channel " + channel;
    if (frame.data.events) {
        const auto& events = *frame.data.events;
        if (events.size() > kMaxBatchEvents)
            return "a batch of " + std::to_string(events.size()) + " events (at most " +
                   std::to_string(kMaxBatchEvents) + ")";
        for (const RoomData& event : events) {
            const std::string_view named = RoomNamedBy(event);
            if (!named.empty() && named != ownRoomId)
                return "its " + event.eventType + " names room " + std::string(named) +
                       ", not " + std::string(ownRoomId);
        }
    }
    // An index of 0 or below skips this test, as does a channel other than the kept one. With
    // lastIndex_ at 7, frames 6 and 7 are refused and 8 passes; gaps are allowed, so 12 passes
    // too.
    if (frame.index > 0 && channel == channel_ && frame.index <= lastIndex_)
        return "index " + std::to_string(frame.index) + " is not after the last applied, " +
               std::to_string(lastIndex_);
    return std::nullopt;
}

void RoomFrameGate::Applied(const RoomMessageData& frame) {
    if (frame.target != channel_) {
        channel_ = frame.target;
        lastIndex_ = 0;
    }
    // A frame without an index leaves the mark alone, so an older numbered frame after it is still
    // refused.
    if (frame.index > 0) lastIndex_ = frame.index;
}

void RoomFrameGate::Restart() {
    channel_.clear();
    lastIndex_ = 0;
}

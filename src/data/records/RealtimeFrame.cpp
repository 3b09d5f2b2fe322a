#include "data/records/RealtimeFrame.h"

#include <string>
#include <utility>

#include "data/json/JsonReader.h"

using core::json::Field;

namespace {

// A frame as it is read: the envelope's head, and the payload, read into the envelope of the
// channel that the target named when it came (as the server writes it, the target first). A
// payload that came before the target, or before a later target of another channel, is left
// where it lies and read once the frame is whole.
struct FrameReading {
    std::string target;
    std::string eventType;
    int index = 0;
    std::string timestamp;
    RealtimeFrame frame;
    // The channel whose envelope holds the payload; None while it is not read.
    FrameChannel readFor = FrameChannel::None;
    core::json::JsonSpan payload;
};

PlayerMessageData& MessageOf(RealtimeFrame& frame) {
    if (auto* message = std::get_if<PlayerMessageData>(&frame.envelope)) return *message;
    return frame.envelope.emplace<PlayerMessageData>();
}

RoomMessageData& RoomOf(RealtimeFrame& frame) {
    if (auto* room = std::get_if<RoomMessageData>(&frame.envelope)) return *room;
    return frame.envelope.emplace<RoomMessageData>();
}

void ReadFramePayload(core::json::ValueReader& value, void* target) {
    FrameReading& reading = *static_cast<FrameReading*>(target);
    reading.payload = value.Place();
    reading.readFor = FrameChannel::None;
    if (reading.target.empty()) return;  // left to be skipped, and read once the target is known
    const FrameChannel channel = ChannelOfTarget(reading.target);
    if (channel == FrameChannel::None) return;
    if (channel == FrameChannel::Room) {
        RoomMessageData& room = RoomOf(reading.frame);
        room.data = {};
        value.Read(room.data);
    } else {
        PlayerMessageData& message = MessageOf(reading.frame);
        value.Read(message.data);
    }
    reading.readFor = channel;
}

void ReadJson(core::json::ObjectReader& in, FrameReading& out) {
    in.Fields({Field("target", out.target), Field("eventType", out.eventType),
               Field("index", out.index), Field("timestamp", out.timestamp),
               core::json::FieldBinding{"data", &out, &ReadFramePayload}});
}

// A payload held key by key, read on its own.
struct HeldPayload {
    core::json::JsonTable data;
};

void ReadJson(core::json::ObjectReader& in, HeldPayload& out) {
    in.Fields({}, out.data);
}

// Reads a payload left where it lies into the envelope of the frame's channel; the places of a
// room batch's payloads are then places in the whole frame's text.
std::optional<core::json::ReadError> ReadLeftPayload(std::string_view text, FrameReading& reading) {
    const std::string_view payload = reading.payload.In(text);
    if (reading.frame.channel == FrameChannel::Room) {
        RoomMessageData& room = RoomOf(reading.frame);
        room.data = {};
        auto data = core::json::Read<RoomMessageData::Data>(payload);
        if (!data) return data.error();
        room.data = *std::move(data);
        if (room.data.events) {
            for (RoomData& event : *room.data.events) event.data.offset += reading.payload.offset;
        }
        return std::nullopt;
    }
    auto held = core::json::Read<HeldPayload>(payload);
    if (!held) return held.error();
    MessageOf(reading.frame).data = std::move(held->data);
    return std::nullopt;
}

template <class Envelope>
void SetHead(Envelope& envelope, FrameReading& reading) {
    envelope.target = std::move(reading.target);
    envelope.eventType = std::move(reading.eventType);
    envelope.index = reading.index;
    envelope.timestamp = std::move(reading.timestamp);
}

}  // namespace

FrameChannel ChannelOfTarget(std::string_view target) {
    if (target.find("player") != std::string_view::npos) return FrameChannel::Player;
    if (target.find("lobby") != std::string_view::npos) return FrameChannel::Lobby;
    if (target.find("room") != std::string_view::npos) return FrameChannel::Room;
    return FrameChannel::None;
}

core::json::ReadResult<RealtimeFrame> ReadRealtimeFrame(std::string_view text) {
    auto read = core::json::Read<FrameReading>(text);
    if (!read) return read.error();
    FrameReading& reading = *read;
    RealtimeFrame& frame = reading.frame;
    frame.channel = ChannelOfTarget(reading.target);
    if (frame.channel == FrameChannel::Room) {
        RoomOf(frame);
    } else {
        MessageOf(frame);
    }
    if (frame.channel != FrameChannel::None && reading.readFor != frame.channel &&
        !reading.payload.IsNull()) {
        if (auto error = ReadLeftPayload(text, reading)) return *std::move(error);
    }
    std::visit([&reading](auto& envelope) { SetHead(envelope, reading); }, frame.envelope);
    return std::move(frame);
}

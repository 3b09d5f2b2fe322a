// Frames of the realtime channel: a room envelope with its batch read into the table events'
// records, a player or lobby envelope whose payload values are read into the records that the
// player channel takes from them, and the frame read once as the channel reads it, which gives
// what the envelope of its target's channel gives.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/json/JsonReader.h"
#include "data/records/GameInfo.h"
#include "data/records/InboxRecords.h"
#include "data/records/Message.h"
#include "data/records/Notifications.h"
#include "data/records/PlayerMessageData.h"
#include "data/records/RealtimeFrame.h"
#include "data/records/RoomInfo.h"
#include "data/records/RoomMessageData.h"
#include "data/records/UserInfo.h"
#include "support/SecondJsonParser.h"

namespace {

// The reader refuses a text as not JSON exactly when a second parser refuses it; `failure` is how
// the read failed, nothing when it read. The reader's limits (size, nesting) and a blank or null
// text the second parser does not share, nor a leading byte-order mark, which it skips.
void CheckVerdict(std::string_view text, std::optional<core::json::ReadErrorKind> failure) {
    using Kind = core::json::ReadErrorKind;
    if (failure == Kind::TooLarge || failure == Kind::TooDeep || failure == Kind::Empty) return;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") return;
    const std::optional<bool> json = SecondParserTakes(text);
    if (json && *json == (failure == Kind::NotJson)) __builtin_trap();
}

template <class Result>
std::optional<core::json::ReadErrorKind> FailureOf(const Result& result) {
    if (result) return std::nullopt;
    return result.error().kind;
}

void ReadRoomFrame(std::string_view text) {
    auto frame = core::json::Read<RoomMessageData>(text);
    CheckVerdict(text, FailureOf(frame));
    if (!frame) return;
    if (const core::json::JsonValue* value = frame->data.others.Find("value")) {
        (void)core::json::Read<InBoxEventData::Value>(*value);
    }
    if (!frame->data.events) return;
    for (const RoomData& event : *frame->data.events) {
        // A refused payload keeps its place too, and gives no record; every record that read
        // came from an object. A place lies in the text, and a string unescaped is never longer.
        if (event.recordError && event.data.size == 0) __builtin_trap();
        if (event.data.In(text).size() != event.data.size) __builtin_trap();
        if (event.data.kind == core::json::JsonKind::String &&
            core::json::TextAt(text, event.data).size() > event.data.size)
            __builtin_trap();
        if (event.recordError && !std::holds_alternative<std::monostate>(event.record))
            __builtin_trap();
        const std::vector<RoomUser>* players = nullptr;
        if (const auto* deal = std::get_if<DealEventObject>(&event.record))
            players = &deal->players;
        if (const auto* result = std::get_if<WinnerEventObject>(&event.record))
            players = &result->players;
        if (!players) continue;
        for (const RoomUser& player : *players) {
            for (const std::string& gift : player.inbox) (void)core::json::Read<InboxGift>(gift);
        }
    }
}

void ReadPlayerFrame(std::string_view text) {
    auto frame = core::json::Read<PlayerMessageData>(text);
    CheckVerdict(text, FailureOf(frame));
    if (!frame) return;
    for (const auto& [key, value] : frame->data.entries()) {
        (void)core::json::Read<UserInfo>(value);
        (void)core::json::Read<GameInfo>(value);
        (void)core::json::Read<RoomInfo>(value);
        (void)core::json::Read<Message>(value);
        (void)core::json::Read<Notification_Chips>(value);
        (void)core::json::Read<Notification_Gift>(value);
        (void)core::json::ReadList<std::string>(value);
        (void)core::json::ReadList<core::json::JsonValue>(value);
        (void)core::json::IntFromText(value.text);
    }
}

// The frame read once reads, and names its channel, exactly when the envelope of that channel
// reads alone; a room batch's events are the same, their payloads at the same places.
void ReadOnce(std::string_view text) {
    auto frame = ReadRealtimeFrame(text);
    auto message = core::json::Read<PlayerMessageData>(text);
    if (frame && ChannelOfTarget(frame->channel == FrameChannel::Room
                                     ? std::get<RoomMessageData>(frame->envelope).target
                                     : std::get<PlayerMessageData>(frame->envelope).target) !=
                     frame->channel)
        __builtin_trap();
    if (frame && frame->channel == FrameChannel::None) return;
    if (frame && frame->channel != FrameChannel::Room) {
        if (!message ||
            message->eventType != std::get<PlayerMessageData>(frame->envelope).eventType)
            __builtin_trap();
        return;
    }
    auto room = core::json::Read<RoomMessageData>(text);
    if (!frame) {
        // Refused: the envelope of the target's channel refuses it too, or it is no object.
        if (!message) return;
        const FrameChannel channel = ChannelOfTarget(message->target);
        if (channel == FrameChannel::Room ? bool(room) : channel != FrameChannel::None)
            __builtin_trap();
        return;
    }
    if (!room) __builtin_trap();
    const RoomMessageData& once = std::get<RoomMessageData>(frame->envelope);
    if (once.data.events.has_value() != room->data.events.has_value()) __builtin_trap();
    if (!once.data.events) return;
    if (once.data.events->size() != room->data.events->size()) __builtin_trap();
    for (std::size_t i = 0; i < once.data.events->size(); ++i) {
        const RoomData& a = (*once.data.events)[i];
        const RoomData& b = (*room->data.events)[i];
        if (a.type != b.type || a.record.index() != b.record.index() ||
            a.recordError.has_value() != b.recordError.has_value() ||
            a.data.In(text) != b.data.In(text))
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadRoomFrame(text);
    ReadPlayerFrame(text);
    ReadOnce(text);
    return 0;
}

// A frame of the realtime channel read once: its channel from its target, its payload in the
// envelope of that channel, whichever order its keys come in.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "data/json/JsonReader.h"
#include "data/records/RealtimeFrame.h"

namespace {

// The order of the checks shows where a target holds two channel words: "player_room_1" is Player
// although it contains "room", and "lobby_room" is Lobby. Case counts too, so "Lobby" belongs to
// no channel.
TEST(RealtimeFrame, TheTargetNamesTheChannelTestedPlayerThenLobbyThenRoom) {
    struct Case {
        const char* target;
        FrameChannel channel;
    };
    const Case cases[] = {
        {"player_tok", FrameChannel::Player},
        {"lobby", FrameChannel::Lobby},
        {"room_42", FrameChannel::Room},
        {"room42", FrameChannel::Room},
        {"player_room_1", FrameChannel::Player},
        {"lobby_room", FrameChannel::Lobby},
        {"Lobby", FrameChannel::None},
        {"table", FrameChannel::None},
        {"", FrameChannel::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChannelOfTarget(c.target), c.channel) << c.target;
        auto frame = ReadRealtimeFrame(std::string(R"({"target":")") + c.target +
                                       R"(","eventType":"E","data":{"a":1}})");
        // A target of no channel, even an empty one, still gives a frame; only its channel says
        // None. A caller therefore can't take a successful read as proof that the channel is
        // known.
        ASSERT_TRUE(frame) << c.target;
        EXPECT_EQ(frame->channel, c.channel) << c.target;
        EXPECT_EQ(std::holds_alternative<RoomMessageData>(frame->envelope),
                  c.channel == FrameChannel::Room)
            << c.target;
    }
}

// The events of a room batch, as the chain sees them: type, payload text, whether a record read.
std::vector<std::string> Events(const RealtimeFrame& frame, std::string_view text) {
    std::vector<std::string> out;
    const RoomMessageData& room = std::get<RoomMessageData>(frame.envelope);
    // A batch without the events key gives an empty list here, which then fails the caller's
    // comparison instead of reading through an empty optional.
    if (!room.data.events) return out;
    for (const RoomData& event : *room.data.events) {
        // In cuts the payload out of the text by its place, so the text passed must be the one
        // this frame was read from. A bet comes out as its type number, a blank, the payload's
        // JSON and " record".
        out.push_back(std::to_string(static_cast<int>(event.type)) + " " +
                      std::string(event.data.In(text)) +
                      (std::holds_alternative<std::monostate>(event.record) ? "" : " record"));
    }
    return out;
}

TEST(RealtimeFrame, APayloadBeforeItsTargetReadsAsInTheServersOrderAtItsPlaceInTheFrame) {
    // The four events differ on purpose: a bet with a record, a known type without one, an unknown
    // type, and one whose data comes before its eventType.
    const std::string batch =
        R"({"events":[{"eventType":"BetEvent","data":{"amount":5,"playerId":3}},)"
        R"({"eventType":"FlashEvent","data":7},{"eventType":"Mystery","data":{"x":1}},)"
        R"({"data":{"status":"sitin","playerId":2},"eventType":"SitBackEvent"}],"extra":1})";
    const std::string targetFirst =
        R"({"target":"room_9","eventType":"RoomEvent","index":4,"data":)" + batch + "}";
    const std::string payloadFirst =
        R"({"index":4,"data":)" + batch + R"(,"eventType":"RoomEvent","target":"room_9"})";
    auto first = ReadRealtimeFrame(targetFirst);
    auto late = ReadRealtimeFrame(payloadFirst);
    ASSERT_TRUE(first) << first.error().Describe();
    ASSERT_TRUE(late) << late.error().Describe();
    // Flash has a type number of its own but no record, while the unknown "Mystery" comes out as
    // type 0. Neither line ends in " record".
    const std::vector<std::string> expected = {
        std::to_string(static_cast<int>(RoomEventType::Bet)) +
            R"( {"amount":5,"playerId":3} record)",
        std::to_string(static_cast<int>(RoomEventType::Flash)) + " 7",
        "0 " + std::string(R"({"x":1})"),
        std::to_string(static_cast<int>(RoomEventType::SitBack)) +
            R"( {"status":"sitin","playerId":2} record)",
    };
    // The batch starts at a different offset in each frame, so each is paired with its own text. A
    // place counted from the start of the payload instead of the frame would cut out the wrong
    // characters.
    EXPECT_EQ(Events(*first, targetFirst), expected);
    EXPECT_EQ(Events(*late, payloadFirst), expected);
    for (const auto* frame : {&*first, &*late}) {
        const auto& room = std::get<RoomMessageData>(frame->envelope);
        EXPECT_EQ(room.target, "room_9");
        EXPECT_EQ(room.eventType, "RoomEvent");
        EXPECT_EQ(room.index, 4);
        EXPECT_TRUE(room.data.others.Find("extra"));
    }

    // The lobby shares the envelope type of the player channel, and here too the payload comes
    // before the target that decides how to read it.
    auto lobby = ReadRealtimeFrame(R"({"data":{"message":"hi"},"target":"lobby","eventType":"A"})");
    ASSERT_TRUE(lobby);
    const auto& message = std::get<PlayerMessageData>(lobby->envelope);
    ASSERT_TRUE(message.data.Find("message"));
    EXPECT_EQ(message.data.Find("message")->text, "hi");
}

// A batch's events and the lists in their payloads count together towards the document's limit
// of list elements; past it the whole frame is refused, not only the event that passed it.
TEST(RealtimeFrame, ABatchPastTheLimitOfListElementsIsNoFrame) {
    // Makes a frame with one bet and one winner event holding the given number of empty winners.
    // The comma goes before each winner but the first, so 2 gives "[{},{}]".
    const auto batch = [](std::size_t winners) {
        std::string frame =
            R"({"target":"room_9","eventType":"RoomEvent","index":4,"data":{"events":[)"
            R"({"eventType":"BetEvent","data":{"amount":5,"playerId":3}},)"
            R"({"eventType":"WinnerEvent","data":{"winners":[)";
        for (std::size_t i = 0; i < winners; ++i) frame += i ? ",{}" : "{}";
        return frame + "]}}]}}";
    };
    // Two events and their winners.
    const std::size_t within = core::json::kMaxListElements - 2;
    const std::string atTheLimit = batch(within);
    auto read = ReadRealtimeFrame(atTheLimit);
    ASSERT_TRUE(read) << read.error().Describe();
    const auto& events = *std::get<RoomMessageData>(read->envelope).data.events;
    ASSERT_EQ(events.size(), 2u);
    ASSERT_TRUE(std::holds_alternative<WinnerEventObject>(events[1].record));
    EXPECT_EQ(std::get<WinnerEventObject>(events[1].record).winners.size(), within);

    // One winner more makes the sum two events plus the limit less one, which is one over the
    // limit. Neither list passes it alone, so this fails if the count starts afresh for each list.
    auto past = ReadRealtimeFrame(batch(within + 1));
    ASSERT_FALSE(past);
    EXPECT_EQ(past.error().kind, core::json::ReadErrorKind::TooMany) << past.error().Describe();
}

// The cases break at different depths: events that is no list, an event that is no object, a lobby
// payload that is a list, a missing closing brace, and plain text. In the second the payload
// precedes its target, so holding it back must not lose the refusal.
TEST(RealtimeFrame, AFrameThatItsChannelsEnvelopeRefusesIsNoFrame) {
    for (const char* text : {
             R"({"target":"room_1","eventType":"RoomEvent","data":{"events":{"a":1}}})",
             R"({"data":{"events":[5]},"target":"room_1"})",
             R"({"target":"lobby","data":[1]})",
             R"({"target":"room_1","data":{"events":[]})",
             "not json",
         }) {
        EXPECT_FALSE(ReadRealtimeFrame(text)) << text;
    }
    // The same payload under a target of no channel is not read.
    EXPECT_TRUE(ReadRealtimeFrame(R"({"target":"table","data":{"events":{"a":1}}})"));
}

}  // namespace

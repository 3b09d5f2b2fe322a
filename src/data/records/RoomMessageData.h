#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "data/json/JsonFwd.h"
#include "data/json/JsonValue.h"
#include "data/json/ReadResult.h"
#include "data/records/BettingEvents.h"
#include "data/records/ChatMessageData.h"
#include "data/records/HandEvents.h"
#include "data/records/PlayerEvents.h"
#include "data/records/SeatEvents.h"

// The table events of a "RoomEvent" batch that the client acts on, told apart once, as the event
// is read; None for any other event type.
enum class RoomEventType : unsigned char {
    None,
    ChatMessage,
    JoinRoom,
    LeaveRoom,
    SitIn,
    StopPlaying,
    WaitingListUpdate,
    SitOut,
    SitBack,
    AllIn,
    Raise,
    Bet,
    Blind,
    Call,
    Check,
    Fold,
    Deal,
    Round,
    NextPlayer,
    ShowHand,
    CommunityCards,
    Winner,
    BuyIn,
    Flash,
};

// The record of a table event's payload, by event type ("RaiseEvent" and "BetEvent" share one,
// as do "SitOutEvent" and "SitBackEvent": the event's type tells them apart); none for a type
// without a record ("FlashEvent" and every unknown type).
using RoomEventRecord =
    std::variant<std::monostate, ChatMessageData, JoinRoomEventObject, LeaveRoomEventObject,
                 SetInEventObject, StopPlayingEventObject, UpdateWaitListData, SitOutEvent,
                 AllInEventObject, RaiseEventObject, BlindEventObject, CallEventObject,
                 CheckEventObject, FoldEventObject, DealEventObject, RoundEventObject,
                 NextPlayerEventObject, ShowHandEventObject, CommunityCardsEventObject,
                 WinnerEventObject, BuyInEventObject>;

// One table event of a "RoomEvent" batch (StompMessageHandler.RoomData). Its payload is read
// into the record of its event type along with the batch; the payload's text stays in the
// envelope's text, where `data` says it lies.
struct RoomData {
    // Sets only what has a default below: a batch's records are not zeroed whole first.
    RoomData();

    std::string target;
    std::string eventType;
    // The event type, as told apart when the event was read.
    RoomEventType type = RoomEventType::None;
    int index = 0;
    std::string timestamp;
    // Where the payload lies in the text that the envelope was read from (core::json::TextAt
    // gives its text); for as long as that text lives.
    core::json::JsonSpan data;
    // The payload's record; none when the payload is null or the type has no record.
    RoomEventRecord record;
    // Set when the record refused the payload (a value of the wrong type, a number out of range,
    // a string holding text that is not JSON); the event then has no record. That event and the
    // ones after it in the batch are not to be applied.
    std::optional<core::json::ReadError> recordError;
};

// The envelope of a room frame (StompMessageHandler.RoomMessageData). Its events' payloads lie in
// the text it was read from: it is dispatched while that text lives.
struct RoomMessageData {
    // The frame's payload. A "RoomEvent" batch is read into its events along with the frame (a
    // frame whose "events" is not a list of events does not read); every other key, such as those
    // of an "InboxEvent", is held in `others` as it came.
    struct Data {
        std::optional<std::vector<RoomData>> events;
        core::json::JsonTable others;
    };

    std::string target;
    std::string eventType;
    int index = 0;
    std::string timestamp;
    Data data;
};

// The empty lobby-frame record of the dispatch (StompMessageHandler.LobbyMessageData); lobby
// frames are read as PlayerMessageData.
struct LobbyMessageData {};

void ReadJson(core::json::ObjectReader& in, RoomData& out);
void ReadJson(core::json::ObjectReader& in, RoomMessageData& out);
void ReadJson(core::json::ObjectReader& in, RoomMessageData::Data& out);

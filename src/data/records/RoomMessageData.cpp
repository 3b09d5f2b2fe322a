#include "data/records/RoomMessageData.h"

#include <array>
#include <string_view>

#include "data/json/JsonReader.h"

using core::json::Field;

namespace {

// Reads the payload at the reader straight into the record; false when it is not an object.
template <class T>
bool ReadRecordHere(core::json::ValueReader& value, RoomData& event) {
    return value.ReadObjectKeepingText(event.record.emplace<T>(), event.data, event.recordError);
}

// Reads the held payload (one that came before its event type, or a string holding the
// payload's JSON) into the record.
template <class T>
void ReadRecordFromHeld(RoomData& event) {
    auto record = core::json::Read<T>(event.data);
    if (record) {
        event.record = *std::move(record);
    } else if (record.error().kind != core::json::ReadErrorKind::Empty) {
        event.recordError = record.error();
    }
}

struct EventRecord {
    std::string_view eventType;
    bool (*readHere)(core::json::ValueReader&, RoomData&);
    void (*readFromHeld)(RoomData&);
};

template <class T>
constexpr EventRecord Entry(std::string_view eventType) {
    return {eventType, &ReadRecordHere<T>, &ReadRecordFromHeld<T>};
}

constexpr std::array kEventRecords = {
    Entry<ChatMessageData>("ChatMessageEvent"),
    Entry<JoinRoomEventObject>("JoinRoomEvent"),
    Entry<LeaveRoomEventObject>("LeaveRoomEvent"),
    Entry<SetInEventObject>("SitInEvent"),
    Entry<StopPlayingEventObject>("StopPlayingEvent"),
    Entry<UpdateWaitListData>("WaitingListUpdateEvent"),
    Entry<SitOutEvent>("SitOutEvent"),
    Entry<SitOutEvent>("SitBackEvent"),
    Entry<AllInEventObject>("AllInEvent"),
    Entry<RaiseEventObject>("RaiseEvent"),
    Entry<RaiseEventObject>("BetEvent"),
    Entry<BlindEventObject>("BlindEvent"),
    Entry<CallEventObject>("CallEvent"),
    Entry<CheckEventObject>("CheckEvent"),
    Entry<FoldEventObject>("FoldEvent"),
    Entry<DealEventObject>("DealEvent"),
    Entry<RoundEventObject>("RoundEvent"),
    Entry<NextPlayerEventObject>("NextPlayerEvent"),
    Entry<ShowHandEventObject>("ShowHandEvent"),
    Entry<CommunityCardsEventObject>("CommunityCardsEvent"),
    Entry<WinnerEventObject>("WinnerEvent"),
    Entry<BuyInEventObject>("BuyInEvent"),
};

const EventRecord* RecordOf(std::string_view eventType) {
    if (eventType.empty()) return nullptr;
    for (const EventRecord& entry : kEventRecords) {
        // The size and first letter tell most types apart before their text is compared.
        if (entry.eventType.size() == eventType.size() && entry.eventType[0] == eventType[0] &&
            entry.eventType == eventType) {
            return &entry;
        }
    }
    return nullptr;
}

// The payload's reader: straight into its record when the event type came first, as the server
// writes it; otherwise held, and read once the whole event is known.
void ReadPayload(core::json::ValueReader& value, void* target) {
    RoomData& event = *static_cast<RoomData*>(target);
    event.record = std::monostate{};
    event.recordError.reset();
    const EventRecord* entry = RecordOf(event.eventType);
    if (!entry) return value.Read(event.data);
    if (!entry->readHere(value, event) || event.recordError) event.record = std::monostate{};
}

}  // namespace

void ReadJson(core::json::ObjectReader& in, RoomData& out) {
    in.Fields({Field("target", out.target), Field("eventType", out.eventType),
               Field("index", out.index), Field("timestamp", out.timestamp),
               core::json::FieldBinding{"data", &out, &ReadPayload}});
    const bool recordPending =
        std::holds_alternative<std::monostate>(out.record) && !out.recordError;
    if (!recordPending || out.data.IsNull()) return;
    if (const EventRecord* entry = RecordOf(out.eventType)) entry->readFromHeld(out);
}

void ReadJson(core::json::ObjectReader& in, RoomMessageData& out) {
    in.Fields({Field("target", out.target), Field("eventType", out.eventType),
               Field("index", out.index), Field("timestamp", out.timestamp),
               Field("data", out.data)});
}

void ReadJson(core::json::ObjectReader& in, RoomMessageData::Data& out) {
    in.Fields({Field("events", out.events)}, out.others);
}

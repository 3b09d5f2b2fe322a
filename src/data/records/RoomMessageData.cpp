#include "data/records/RoomMessageData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "data/json/JsonReader.h"

using core::json::Field;

namespace {

// A new record of whichever type it is converted to, made as `T record;` makes it: its members
// take their initialisers without the whole record being zeroed first, as `T()` would (which the
// compiler does with a slow string instruction). Every member of a record has an initialiser or
// a constructor.
struct NewRecord {
    template <class T>
    operator T() const {
        T record;
        return record;
    }
};

// Reads the payload at the reader straight into the record and notes where it lies; false, with
// the payload left unread, when it is not an object.
template <class T>
bool ReadRecordHere(core::json::ValueReader& value, RoomData& event) {
    return value.ReadObjectKeepingPlace(event.record.emplace<T>(NewRecord{}), event.data,
                                        event.recordError);
}

// Reads a held payload (one that came before its event type, or a string holding the payload's
// JSON) into the record.
template <class T>
void ReadRecordFromHeld(RoomData& event, const core::json::JsonValue& held) {
    auto record = core::json::Read<T>(held);
    if (record) {
        event.record = *std::move(record);
    } else if (record.error().kind != core::json::ReadErrorKind::Empty) {
        event.recordError = record.error();
    }
}

struct EventRecord {
    std::string_view eventType;
    RoomEventType type;
    // Both null for a type without a record: its payload is left to be skipped.
    bool (*readHere)(core::json::ValueReader&, RoomData&);
    void (*readFromHeld)(RoomData&, const core::json::JsonValue&);
};

template <class T>
constexpr EventRecord Entry(std::string_view eventType, RoomEventType type) {
    return {eventType, type, &ReadRecordHere<T>, &ReadRecordFromHeld<T>};
}

using Type = RoomEventType;

constexpr std::array kEventRecords = {
    Entry<ChatMessageData>("ChatMessageEvent", Type::ChatMessage),
    Entry<JoinRoomEventObject>("JoinRoomEvent", Type::JoinRoom),
    Entry<LeaveRoomEventObject>("LeaveRoomEvent", Type::LeaveRoom),
    Entry<SetInEventObject>("SitInEvent", Type::SitIn),
    Entry<StopPlayingEventObject>("StopPlayingEvent", Type::StopPlaying),
    Entry<UpdateWaitListData>("WaitingListUpdateEvent", Type::WaitingListUpdate),
    Entry<SitOutEvent>("SitOutEvent", Type::SitOut),
    Entry<SitOutEvent>("SitBackEvent", Type::SitBack),
    Entry<AllInEventObject>("AllInEvent", Type::AllIn),
    Entry<RaiseEventObject>("RaiseEvent", Type::Raise),
    Entry<RaiseEventObject>("BetEvent", Type::Bet),
    Entry<BlindEventObject>("BlindEvent", Type::Blind),
    Entry<CallEventObject>("CallEvent", Type::Call),
    Entry<CheckEventObject>("CheckEvent", Type::Check),
    Entry<FoldEventObject>("FoldEvent", Type::Fold),
    Entry<DealEventObject>("DealEvent", Type::Deal),
    Entry<RoundEventObject>("RoundEvent", Type::Round),
    Entry<NextPlayerEventObject>("NextPlayerEvent", Type::NextPlayer),
    Entry<ShowHandEventObject>("ShowHandEvent", Type::ShowHand),
    Entry<CommunityCardsEventObject>("CommunityCardsEvent", Type::CommunityCards),
    Entry<WinnerEventObject>("WinnerEvent", Type::Winner),
    Entry<BuyInEventObject>("BuyInEvent", Type::BuyIn),
    EventRecord{"FlashEvent", Type::Flash, nullptr, nullptr},
};

// The event types are told apart by their size and first two letters, through a table of
// kTypeSlots slots in which no two of them meet (checked as this is compiled).
constexpr std::size_t kTypeSlots = 64;

constexpr std::size_t TypeSlot(std::string_view eventType) {
    const auto letter = [&](std::size_t i) {
        return static_cast<std::size_t>(static_cast<unsigned char>(eventType[i]));
    };
    return (eventType.size() * 33 + letter(0) + letter(1)) % kTypeSlots;
}

// Every event type is at least a word long; one of up to two words is compared as its first and
// its last word, which the slot holds, and a longer one letter by letter.
constexpr std::size_t kWord = sizeof(std::uint64_t);
constexpr std::size_t kLongestComparedByWords = 2 * kWord;
static_assert(std::all_of(kEventRecords.begin(), kEventRecords.end(), [](const EventRecord& entry) {
    return entry.eventType.size() >= kWord;
}));

struct TypeSlotEntry {
    const EventRecord* record = nullptr;
    std::size_t size = 0;
    std::uint64_t head = 0;  // the first word of the event type
    std::uint64_t tail = 0;  // and its last
};

// The event type in each slot; nothing when two types meet in one.
constexpr std::optional<std::array<TypeSlotEntry, kTypeSlots>> TypeTable() {
    using core::json::FieldBinding;
    std::array<TypeSlotEntry, kTypeSlots> table{};
    for (const EventRecord& entry : kEventRecords) {
        const std::string_view type = entry.eventType;
        TypeSlotEntry& slot = table[TypeSlot(type)];
        if (slot.record) return std::nullopt;
        slot = {&entry, type.size(), FieldBinding::StartOf(type),
                FieldBinding::StartOf(type.substr(type.size() - kWord))};
    }
    return table;
}
static_assert(TypeTable(), "two event types meet in one slot: change TypeSlot");
constexpr std::array<TypeSlotEntry, kTypeSlots> kTypeTable = *TypeTable();

std::uint64_t WordAt(const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}

[[gnu::always_inline]] inline const EventRecord* RecordOf(std::string_view eventType) {
    const std::size_t size = eventType.size();
    if (size < 2) return nullptr;
    const TypeSlotEntry& slot = kTypeTable[TypeSlot(eventType)];
    if (!slot.record || size != slot.size) return nullptr;
    const bool same = size > kLongestComparedByWords
                          ? slot.record->eventType == eventType
                          : WordAt(eventType.data()) == slot.head &&
                                WordAt(eventType.data() + size - kWord) == slot.tail;
    return same ? slot.record : nullptr;
}

// What the payload's reader works on: the event, the payload kept until the event is whole, and
// whether the event's type was told apart as the payload came.
struct PayloadRead {
    RoomData& event;
    core::json::JsonValue held;
    bool typed = false;
};

// The payload's reader. It notes where the payload lies in the envelope's text, and reads it
// straight into its record when the event type came first, as the server writes it. A payload
// that came before its event type, or a string holding the payload's JSON, is held and read once
// the whole event is known.
void ReadPayload(core::json::ValueReader& value, void* target) {
    PayloadRead& payload = *static_cast<PayloadRead*>(target);
    RoomData& event = payload.event;
    event.record = std::monostate{};
    event.recordError.reset();
    if (!payload.held.IsNull()) payload.held = core::json::JsonValue{};
    const EventRecord* entry = RecordOf(event.eventType);
    if (!event.eventType.empty()) {
        event.type = entry ? entry->type : RoomEventType::None;
        payload.typed = true;
    }
    if (entry && entry->readHere) {
        if (entry->readHere(value, event)) {
            if (event.recordError) event.record = std::monostate{};
            return;
        }
        event.record = std::monostate{};
        value.Read(payload.held);
        return;
    }
    event.data = value.Place();
    // A type without a record leaves the payload to be skipped.
    if (event.eventType.empty()) value.Read(payload.held);
}

}  // namespace

RoomData::RoomData() {}

void ReadJson(core::json::ObjectReader& in, RoomData& out) {
    PayloadRead payload{out, {}};
    in.Fields({Field("target", out.target), Field("eventType", out.eventType),
               Field("index", out.index), Field("timestamp", out.timestamp),
               core::json::FieldBinding{"data", &payload, &ReadPayload}});
    const EventRecord* entry = nullptr;
    if (!payload.typed) {
        entry = RecordOf(out.eventType);
        out.type = entry ? entry->type : RoomEventType::None;
    }
    const bool recordPending =
        std::holds_alternative<std::monostate>(out.record) && !out.recordError;
    if (!recordPending || payload.held.IsNull()) return;
    if (!entry) entry = RecordOf(out.eventType);
    if (entry && entry->readFromHeld) entry->readFromHeld(out, payload.held);
}

void ReadJson(core::json::ObjectReader& in, RoomMessageData& out) {
    in.Fields({Field("target", out.target), Field("eventType", out.eventType),
               Field("index", out.index), Field("timestamp", out.timestamp),
               Field("data", out.data)});
}

void ReadJson(core::json::ObjectReader& in, RoomMessageData::Data& out) {
    in.Fields({Field("events", out.events)}, out.others);
}

/*
 * Carries one parsed room event to whoever acts on it. Apply stops the batch on a record error,
 * skips events of type None, logs the rest and then picks a handler by the record's type. Table
 * events go to the room handler once it has accepted the record, while sit-out and sit-back events
 * go to the event manager instead. A buy-in can reach both, the room first. The room handler and
 * the event manager are looked up anew for each event, and either may be absent.
 */
#include "net/RoomChain.h"

#include <string>
#include <variant>

#include "core/EventManager.h"
#include "core/Provider.h"
#include "data/json/JsonValue.h"
#include "engine/log/Log.h"
#include "net/Payload.h"
#include "net/RoomEvents.h"

using engine::Log;

namespace room_chain {
namespace {

// Looks up the handler without checking the record. Taking adds that check; BuyInEvent_Handler
// calls this directly because it must tell a missing room from a refused record.
RoomEvents* Room(const RoomData& event) {
    RoomEvents* room = FindHook<RoomEvents>();
    if (!room) Log::Warning("no room handler: " + event.eventType + " dropped");
    return room;
}

// Null without a provider, and possibly null with one, so callers test the result before they
// send.
EventManager* Bus() {
    Provider* provider = Provider::Instance();
    return provider ? provider->EventManager() : nullptr;
}

// Without an event manager the message is lost without a log line, unlike a missing room handler,
// which gets a warning.
void SendIncoming(IncomingMessage message, int playerId) {
    if (EventManager* bus = Bus()) bus->SendIncomingMessage(MessageData(message, playerId));
}

// The incoming message of a sit-out status; none for any other status.
void SitOutByStatus(const std::string& status, int playerId) {
    // The two names are easily swapped: "sitout_now" sends SitOutNow, while "sitout_next_round"
    // sends plain SitOut.
    if (status == "sitout_now") {
        SendIncoming(IncomingMessage::SitOutNow, playerId);
    } else if (status == "sitout_next_round") {
        SendIncoming(IncomingMessage::SitOut, playerId);
    }
}

// The line a handler writes as the event reaches it: the event name and the payload's JSON text,
// made in one piece.
void LogLink(const RoomData& event, std::string_view text) {
    // Declared outside the branch because `payload` may point into it until the line is built;
    // inside, the view would dangle.
    std::string unescaped;
    std::string_view payload = event.data.In(text);
    // A payload that arrives as a JSON string would show its quotes and escapes in the raw text,
    // so its decoded content is logged. Other kinds are logged straight from `text` without a
    // copy.
    if (event.data.kind == core::json::JsonKind::String) {
        unescaped = core::json::TextAt(text, event.data);
        payload = unescaped;
    }
    // Round lines are indented by seven spaces, all others by eight.
    const std::string_view indent = event.type == RoomEventType::Round ? "       " : "        ";
    std::string line;
    // The 2 is for the two spaces between name and payload: an indent of 8, a name of 9 and a
    // payload of 40 reserve 59, so the appends never have to grow the line.
    line.reserve(indent.size() + event.eventType.size() + 2 + payload.size());
    line.append(indent).append(event.eventType).append("  ").append(payload);
    Log::Info(line);
}

// The room handler, when there is one and it takes the event as it stands; null, with a log
// line, otherwise.
RoomEvents* Taking(const RoomData& event) {
    RoomEvents* room = Room(event);
    // Room has already logged the missing handler, so nothing more is written here.
    if (!room) return nullptr;
    // The room judges the whole record before any of its setters sees it. A refusal costs only
    // this event; the handlers still return true and the batch goes on.
    if (std::optional<std::string> refusal = room->Refusal(event.record)) {
        Log::Warning(event.eventType + " refused as malformed: " + *refusal);
        return nullptr;
    }
    return room;
}

// The handlers, one per event; each says whether the batch goes on.
struct Handlers {
    // A reference, not a copy: the visitor must not outlive the event. Apply builds it as a
    // temporary for a single visit.
    const RoomData& event;

    // A known event whose payload gave no record is dropped; "FlashEvent" has none.
    bool operator()(std::monostate) const {
        // For a Flash event an empty record is normal, so it passes without the warning.
        if (event.type != RoomEventType::Flash)
            Log::Warning(event.eventType + " without its record: dropped");
        return true;
    }
    // The overloads below route by record type alone. A record type added to the variant needs its
    // own overload here, or the visit in Apply does not compile.
    bool operator()(const ChatMessageData& r) const { return ChatMessageEvent_Handler(r); }
    bool operator()(const JoinRoomEventObject& r) const { return JoinRoomEvent_Handler(r); }
    bool operator()(const LeaveRoomEventObject& r) const { return LeaveRoomEvent_Handler(r); }
    bool operator()(const SetInEventObject& r) const { return SitInEvent_Handler(r); }
    bool operator()(const StopPlayingEventObject& r) const { return StopPlayingEvent_Handler(r); }
    bool operator()(const UpdateWaitListData& r) const { return WaitingListUpdateEvent_Handler(r); }
    // Sit-out and sit-back share one record type, so the event type decides; anything other than
    // SitBack is handled as a sit-out.
    bool operator()(const SitOutEvent& r) const {
        return event.type == RoomEventType::SitBack ? SitBackEvent_Handler(r)
                                                    : SitOutEvent_Handler(r);
    }
    bool operator()(const AllInEventObject& r) const { return AllInEvent_Handler(r); }
    // Bet and raise share a record too: only Bet goes to SetBetEvent, the rest to SetRaiseEvent.
    bool operator()(const RaiseEventObject& r) const {
        return event.type == RoomEventType::Bet ? BetEvent_Handler(r) : RaiseEvent_Handler(r);
    }
    bool operator()(const BlindEventObject& r) const { return BlindEvent_Handler(r); }
    bool operator()(const CallEventObject& r) const { return CallEvent_Handler(r); }
    bool operator()(const CheckEventObject& r) const { return CheckEvent_Handler(r); }
    bool operator()(const FoldEventObject& r) const { return FoldEvent_Handler(r); }
    bool operator()(const DealEventObject& r) const { return DealEvent_Handler(r); }
    bool operator()(const RoundEventObject& r) const { return RoundEvent_Handler(r); }
    bool operator()(const NextPlayerEventObject& r) const { return NextPlayerEvent_Handler(r); }
    bool operator()(const ShowHandEventObject& r) const { return ShowHandEvent_Handler(r); }
    bool operator()(const CommunityCardsEventObject& r) const {
        return CommunityCardsEvent_Handler(r);
    }
    bool operator()(const WinnerEventObject& r) const { return WinnerEvent_Handler(r); }
    bool operator()(const BuyInEventObject& r) const { return BuyInEvent_Handler(r); }

    // The pattern of the table handlers: the setter runs only if Taking returns a room, and the
    // result is true either way, so a dropped event does not end the batch.
    bool ChatMessageEvent_Handler(const ChatMessageData& r) const {
        if (RoomEvents* room = Taking(event)) room->GetChatMessage(r);
        return true;
    }
    bool JoinRoomEvent_Handler(const JoinRoomEventObject& r) const {
        if (RoomEvents* room = Taking(event)) room->SetJoinRoomEvent(r);
        return true;
    }
    bool LeaveRoomEvent_Handler(const LeaveRoomEventObject& r) const {
        if (RoomEvents* room = Taking(event)) room->SetLeaveRoom(r);
        return true;
    }
    bool SitInEvent_Handler(const SetInEventObject& r) const {
        if (RoomEvents* room = Taking(event)) room->SetInEvent(r);
        return true;
    }
    bool StopPlayingEvent_Handler(const StopPlayingEventObject& r) const {
        if (RoomEvents* room = Taking(event)) room->SetStopPlayingEvent(r);
        return true;
    }
    bool WaitingListUpdateEvent_Handler(const UpdateWaitListData& r) const {
        if (RoomEvents* room = Taking(event)) room->InitWaitList(r);
        return true;
    }
    // Goes past the room handler, so it works without one and the record is not put to Refusal. A
    // status other than the two known ones sends nothing.
    bool SitOutEvent_Handler(const SitOutEvent& r) const {
        SitOutByStatus(r.status, r.playerId);
        return true;
    }
    bool SitBackEvent_Handler(const SitOutEvent& r) const {
        // "sitin" is announced as a change of the player's state, with the id as text; every other
        // status, an empty one included, becomes a SitBack message with the numeric id.
        if (r.status == "sitin") {
            if (EventManager* bus = Bus())
                bus->SendOnUserUpdateEvent(std::to_string(r.playerId), PlayerState::SitIn);
        } else {
            SendIncoming(IncomingMessage::SitBack, r.playerId);
        }
        return true;
    }
    bool AllInEvent_Handler(const AllInEventObject& r) const {
        if (RoomEvents* room = Taking(event)) room->SetAllInEvent(r);
        return true;
    }
    bool RaiseEvent_Handler(const RaiseEventObject& r) const {
        if (RoomEvents* room = Taking(event)) room->SetRaiseEvent(r);
        return true;
    }
    bool BetEvent_Handler(const RaiseEventObject& r) const {
        if (RoomEvents* room = Taking(event)) room->SetBetEvent(r);
        return true;
    }
    bool BlindEvent_Handler(const BlindEventObject& r) const {
        if (RoomEvents* room = Taking(event)) room->SetBlindEvent(r);
        return true;
    }
    bool CallEvent_Handler(const CallEventObject& r) const {
        if (RoomEvents* room = Taking(event)) room->SetCallEvent(r);
        return true;
    }
    bool CheckEvent_Handler(const CheckEventObject& r) const {
        if (RoomEvents* room = Taking(event)) room->SetCheckEvent(r);
        return true;
    }
    bool FoldEvent_Handler(const FoldEventObject& r) const {
        if (RoomEvents* room = Taking(event)) room->SetFoldEvent(r);
        return true;
    }
    bool DealEvent_Handler(const DealEventObject& r) const {
        if (RoomEvents* room = Taking(event)) room->SetDealEvent(r);
        return true;
    }
    bool RoundEvent_Handler(const RoundEventObject& r) const {
        if (RoomEvents* room = Taking(event)) room->SetRoundEvent(r);
        return true;
    }
    bool NextPlayerEvent_Handler(const NextPlayerEventObject& r) const {
        if (RoomEvents* room = Taking(event)) room->SetNextPlayerEvent(r);
        return true;
    }
    bool ShowHandEvent_Handler(const ShowHandEventObject& r) const {
        if (RoomEvents* room = Taking(event)) room->SetShowHandEvent(r);
        return true;
    }
    bool CommunityCardsEvent_Handler(const CommunityCardsEventObject& r) const {
        if (RoomEvents* room = Taking(event)) room->SetCommunityCardsEvent(r);
        return true;
    }
    bool WinnerEvent_Handler(const WinnerEventObject& r) const {
        if (RoomEvents* room = Taking(event)) room->SetWinnerEvent(r);
        return true;
    }
    // The rebuy's status may also put the player out: its incoming message follows, also while
    // there is no room handler, but not for a rebuy that the table refused.
    bool BuyInEvent_Handler(const BuyInEventObject& r) const {
        // Taking would return null both for no room and for a refusal, but here only a refusal may
        // stop the status message.
        RoomEvents* room = Room(event);
        if (room) {
            if (std::optional<std::string> refusal = room->Refusal(event.record)) {
                Log::Warning(event.eventType + " refused as malformed: " + *refusal);
                return true;
            }
            // The room books the buy-in before the message goes out, so receivers of a SitOutNow
            // find it already handed over.
            room->BuyInEvent(r);
        }
        SitOutByStatus(r.status, r.playerId);
        return true;
    }
};

}  // namespace

// False tells the caller to drop the rest of the batch, and only a record error gives it. `text`
// must be the text the event was parsed from, since the payload is read out of it for the log.
bool Apply(const RoomData& event, std::string_view text) {
    // Tested first, so a broken record stops the batch even when its type is None, and its payload
    // is not logged.
    if (event.recordError) {
        Log::Error(event.eventType + " refused (" + event.recordError->Describe() +
                   "): the rest of the batch is dropped");
        return false;
    }
    // An event without a known type is passed over without a log line, and the batch continues.
    if (event.type == RoomEventType::None) return true;
    // Logged before the handler runs, so the payload is on record even when the event is then
    // dropped or refused.
    LogLink(event, text);
    return std::visit(Handlers{event}, event.record);
}

}  // namespace room_chain

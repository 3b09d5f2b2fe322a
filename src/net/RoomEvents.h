#pragma once

#include <optional>
#include <string>

#include "data/records/BettingEvents.h"
#include "data/records/ChatMessageData.h"
#include "data/records/HandEvents.h"
#include "data/records/InboxRecords.h"
#include "data/records/PlayerEvents.h"
#include "data/records/RoomMessageData.h"
#include "data/records/SeatEvents.h"
#include "net/Hook.h"

// Where the room chain of the envelope dispatch hands each table event, one operation per event
// record. The table's room handler sits above this layer and implements it; the dispatch finds
// the one listed (Hook).
class RoomEvents : public Hook<RoomEvents> {
  public:
    // Why the table cannot take this event as it stands (an amount below zero or beyond the
    // seat's stack, a list longer than the table holds, a place that another player holds), or
    // nothing when it can. The dispatch asks before it hands an event over and drops a refused
    // one; the table keeps its state.
    virtual std::optional<std::string> Refusal(const RoomEventRecord& record) const = 0;

    virtual void GetChatMessage(const ChatMessageData& data) = 0;
    virtual void SetJoinRoomEvent(const JoinRoomEventObject& data) = 0;
    virtual void SetLeaveRoom(const LeaveRoomEventObject& data) = 0;
    virtual void SetInEvent(const SetInEventObject& data) = 0;
    virtual void SetStopPlayingEvent(const StopPlayingEventObject& data) = 0;
    virtual void InitWaitList(const UpdateWaitListData& data) = 0;
    virtual void SetAllInEvent(const AllInEventObject& data) = 0;
    virtual void SetRaiseEvent(const RaiseEventObject& data) = 0;
    virtual void SetBetEvent(const RaiseEventObject& data) = 0;
    virtual void SetBlindEvent(const BlindEventObject& data) = 0;
    virtual void SetCallEvent(const CallEventObject& data) = 0;
    virtual void SetCheckEvent(const CheckEventObject& data) = 0;
    virtual void SetFoldEvent(const FoldEventObject& data) = 0;
    virtual void SetDealEvent(const DealEventObject& data) = 0;
    virtual void SetRoundEvent(const RoundEventObject& data) = 0;
    virtual void SetNextPlayerEvent(const NextPlayerEventObject& data) = 0;
    virtual void SetShowHandEvent(const ShowHandEventObject& data) = 0;
    virtual void SetCommunityCardsEvent(const CommunityCardsEventObject& data) = 0;
    virtual void SetWinnerEvent(const WinnerEventObject& data) = 0;
    virtual void BuyInEvent(const BuyInEventObject& data) = 0;
    // A gift handed over at the table.
    virtual void SetInboxEvent(const InBoxEventData& data) = 0;

  protected:
    RoomEvents() = default;
    virtual ~RoomEvents() = default;
};

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "data/records/SitNGoWinner.h"
#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "net/RoomEvents.h"
#include "table/TableContext.h"

class RoomGameManager;
struct GameInfo;
struct RoomUser;

// Applies the room channel's table events to the table's state (TableState) and to the game state
// held by PlayerHolder, one operation per event, in the order of the batch, and tells the seats
// through the event bus (MessageData records that the table manager hands to the seat of that
// player alone). What the table draws beyond the state follows the state: the street's and the
// folded bets' flights, the payouts and a new player's seat (the table manager), Play on a full
// table (the button bar), the pre-selected action on the own turn (the pre-selection). It reaches
// all of them through the table's context, handed when the table screen is built. The server
// decides everything: no hand is evaluated and no pot computed here.
//
// Its only state is the frame tasks running on it: the three end-of-hand steps
// (SetWinnerShowEnd, SetToDefault, TableToDefault, in this order, `pause` - 2 seconds after the
// hand's result) and a stop deferred while a tournament shows its result. All of them, and the
// table's street flight, end with StopAllIEnumerator (the own player leaves the table, the app
// pauses). A hand that starts while end steps are still waiting has them run at once, before its
// own steps, and stopped: it starts from the table they leave, and they never reach into it; the
// last hand's street flight, when it still waits, is stopped with them.
class RoomHandler : public engine::Component, public RoomEvents, public TableContextUser {
  public:
    // The most cards of one hand: an Omaha hand's pocket cards, and the board.
    static constexpr std::size_t kMaxHoleCards = 4;
    static constexpr std::size_t kMaxBoardCards = 5;
    // The longest pause after a hand's result that a result may ask for, in seconds.
    static constexpr int kMaxResultPauseSeconds = 60;

    std::optional<std::string> Refusal(const RoomEventRecord& record) const override;
    void GetChatMessage(const ChatMessageData& data) override;
    void SetJoinRoomEvent(const JoinRoomEventObject& data) override;
    void SetLeaveRoom(const LeaveRoomEventObject& data) override;
    void SetInEvent(const SetInEventObject& data) override;
    void SetStopPlayingEvent(const StopPlayingEventObject& data) override;
    void InitWaitList(const UpdateWaitListData& data) override;
    void SetAllInEvent(const AllInEventObject& data) override;
    void SetRaiseEvent(const RaiseEventObject& data) override;
    void SetBetEvent(const RaiseEventObject& data) override;
    void SetBlindEvent(const BlindEventObject& data) override;
    void SetCallEvent(const CallEventObject& data) override;
    void SetCheckEvent(const CheckEventObject& data) override;
    void SetFoldEvent(const FoldEventObject& data) override;
    void SetDealEvent(const DealEventObject& data) override;
    void SetRoundEvent(const RoundEventObject& data) override;
    void SetNextPlayerEvent(const NextPlayerEventObject& data) override;
    void SetShowHandEvent(const ShowHandEventObject& data) override;
    void SetCommunityCardsEvent(const CommunityCardsEventObject& data) override;
    void SetWinnerEvent(const WinnerEventObject& data) override;
    void BuyInEvent(const BuyInEventObject& data) override;
    void SetInboxEvent(const InBoxEventData& data) override;

    // True when a player of the running hand has that id (as decimal text).
    bool ContainUser(const std::string& userId) const;
    void StopAllIEnumerator();

    // The end of a hand's result display, each after `delay` seconds.
    engine::Task SetWinnerShowEnd(float delay);
    engine::Task SetToDefault(float delay);
    engine::Task TableToDefault(float delay);

    // The table's own entries for a refused sit-in (the sit-down error popup) and a tournament
    // result (queued and shown at once, or 5 s later after a showdown). The realtime channel does
    // not send them here: a refused sit-down comes back as its request's answer, and the results
    // go through the popup manager's entry of the same name, which does the same.
    void SetInError(const SetInErrorObject& data);
    void SetSitNGoWinner(SitNGoWinner winner);
    // After `time` seconds ends the own turn and opens the result popup; stopped with the
    // handler's other tasks when the player leaves the table.
    engine::Task ShowSitNGoWinnerWithTiming(float time);

  private:
    // The work of each end step, after its wait or at the start of the next hand.
    void EndResultDisplay();
    void ResetWinnerPart();
    void ResetTable();
    // Runs, in their order, the end steps that are still waiting, and stops them.
    void RunPendingEndSteps();

    void OwnTurn();
    void PayWinners(const WinnerEventObject& data, bool& ownPaid);
    void ApplyStop(const StopPlayingEventObject& data, bool deferred);
    void ResetEmptySeats();
    // The player of the hand's list with that id; null for none.
    static RoomUser* ListedPlayer(GameInfo& game, int id);
    // The gifts a player brings along when he sits down go straight onto his seat.
    static void PlaceBroughtGifts(RoomGameManager& table, const RoomUser& player);
    engine::Task WaitAndStop(StopPlayingEventObject data);

    // The last result's three end steps, in their order.
    std::array<engine::TaskHandle, 3> endSteps_;
};

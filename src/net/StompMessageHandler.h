#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "data/json/JsonValue.h"
#include "data/records/PlayerMessageData.h"
#include "data/records/RoomMessageData.h"
#include "engine/loop/Task.h"
#include "net/EnvelopeDispatch.h"
#include "net/RoomFrameGate.h"

class PlayerPopups;

// Runs each frame of the realtime channel through the chain of its channel: lobby, player or
// room. The frame's event type is told apart once and reaches the handler named for it; an
// envelope of a type that the chain does not know is dropped. A room frame carries a batch of
// table events, applied in list order while the application is in the Room state, each through
// the room chain (room_chain::Apply).
//
// A player frame is taken only from the own player's channel ("player_" + the game token), a room
// frame only from the channel of the room the player is at, with the events of that room (see
// RoomFrameGate); every other frame is dropped with a log line.
//
// Room frames are applied in arrival order: while the table is not ready, a frame is held, and
// every later frame queues behind it (even once the table is ready) until the held ones are
// applied; held frames are dropped when the application leaves the Room state before the table
// is ready, and when a new snapshot of the table comes (a login, a join that is taken), which
// already holds what they tell. A frame of another room is not held.
//
// Past kMaxHeldRoomFrames the held frames are dropped, and the table no longer knows what they
// told: the room's frames after them are dropped too until a new hand starts (a "START_GAME"
// round or a deal, applied with the rest of its batch) or a new snapshot describes the table.
//
// The screens and handlers that the chains reach are the ones registered with their interfaces
// (ApplicationControl, TableView, RoomEvents, LobbyEvents; PlayerHandler's instance); a step that
// needs one that is absent is skipped with a log line.
class StompMessageHandler : public Singleton<StompMessageHandler>, public EnvelopeDispatch {
  public:
    explicit StompMessageHandler(PlayerPopups& popups);

    // The most room frames held while the table is built; past it the held frames are dropped,
    // and so are the room's frames until the next hand or the next snapshot of the table.
    static constexpr std::size_t kMaxHeldRoomFrames = 64;

    // Log switches of the three entry points.
    bool viewLobbyMessage = false;
    bool viewPlayerMessage = false;
    bool viewRoomMessage = false;
    // The chains are in place; until then every frame is dropped with a log line.
    bool isInit = false;

    // Puts the chains in place; later calls do nothing.
    void Init();

    // The frames that the realtime channel has read.
    void LobbyMessage(const PlayerMessageData& envelope, std::string_view text) override;
    void PlayerMessage(const PlayerMessageData& envelope, std::string_view text) override;
    void RoomMessage(RoomMessageData&& envelope, std::string_view text) override;
    // A frame's text, read here as the channel's envelope.
    void LobbyMessage(const std::string& text);
    void PlayerMessage(const std::string& text);
    void RoomMessage(const std::string& text);

    // Applies a room frame now (dropped outside the Room state): the envelope and the text it was
    // read from, in which its events' payloads lie.
    void RoomHandlerEntryPoint(const RoomMessageData& data, std::string_view text);
    // Holds the queued room frames until the table is ready, then applies them in order.
    engine::Task WaitInitAndSend();
    // Queues the frame for the table, within kMaxHeldRoomFrames.
    void Hold(RoomMessageData&& envelope, std::string_view text);
    // An inbox payload: the gift handed over at the table.
    void InBoxHandler(const core::json::JsonTable& data);

    // The room frames waiting for the table, oldest first.
    std::size_t HeldRoomFrames() const { return held_.size(); }
    // The index of the last room frame applied; 0 for none since the last snapshot of the table.
    int LastRoomIndex() const { return roomGate_.LastIndex(); }

  private:
    // A room frame waiting for the table: its text, which the envelope's payloads lie in, goes
    // with it.
    struct HeldRoomFrame {
        std::string text;
        RoomMessageData envelope;
    };

    void LobbyChain(const PlayerMessageData& data);
    void PlayerChain(const PlayerMessageData& data);
    // A room frame that arrived: held behind the frames waiting for the table, applied, or
    // dropped.
    void Arrived(RoomMessageData&& envelope, std::string_view text);
    void Dispatch(const RoomMessageData& data, std::string_view text);
    void DropHeld(const std::string& why);
    // A new snapshot of the table: the room's numbering starts again, the frames held before it
    // are dropped, and the room's frames are applied again.
    void FreshTable();

    // Lobby handlers.
    void ServerEvent(const PlayerMessageData& data);
    void RoomRemovedEvent(const PlayerMessageData& data);
    void RoomCreatedEvent(const PlayerMessageData& data);
    void AnnouncementEvent(const PlayerMessageData& data);
    void SitNGoStartedEvent(const PlayerMessageData& data);
    void SitNGoWinnerEvent(const PlayerMessageData& data);
    void JackpotEvent(const PlayerMessageData& data);

    // Player handlers.
    void AchievementEvent(const PlayerMessageData& data);
    void JoinRoomEvent(const PlayerMessageData& data);
    void LoginEvent(const PlayerMessageData& data);
    void LogoutEvent(const PlayerMessageData& data);
    void PocketCardsEvent(const PlayerMessageData& data);
    void PrivateMessageEvent(const PlayerMessageData& data);
    void XPEvent(const PlayerMessageData& data);
    void NotificationEvent(const PlayerMessageData& data);
    void ErrorEvent(const PlayerMessageData& data);
    void LeaveRoomEvent(const PlayerMessageData& data);
    void ConnectedEvent(const PlayerMessageData& data);

    PlayerPopups& popups_;
    std::deque<HeldRoomFrame> held_;
    RoomFrameGate roomGate_;
    // Room frames were dropped past the hold's limit: the table waits for a new hand or snapshot.
    bool outOfStep_ = false;
    engine::TaskHandle hold_;
};

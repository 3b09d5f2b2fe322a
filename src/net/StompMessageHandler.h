#pragma once

#include <deque>
#include <span>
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

// Turns each frame of the realtime channel into an envelope and runs it through the chain of its
// channel: lobby, player or room. Each link knows one event type; the first link whose name is
// the envelope's event type handles it and the walk ends there; an envelope that no link knows
// is dropped at the end of its chain. A room frame carries a batch of table events, applied in
// list order while the application is in the Room state.
//
// A player frame is taken only from the own player's channel ("player_" + the game token), a room
// frame only from the channel of the room the player is at, with the events of that room (see
// RoomFrameGate); every other frame is dropped with a log line.
//
// Room frames are applied in arrival order: while the table is not ready, a frame is held, and
// every later frame queues behind it (even once the table is ready) until the held ones are
// applied; held frames are dropped when the application leaves the Room state before the table
// is ready.
class StompMessageHandler : public SingletonCustom<StompMessageHandler>, public EnvelopeDispatch {
  public:
    // One link of the lobby or player chain.
    struct Handler {
        std::string_view eventType;
        void (StompMessageHandler::*handle)(const PlayerMessageData& data);
    };
    // One link of the room chain.
    struct Room_Handler {
        std::string_view eventType;
        void (StompMessageHandler::*handle)(const RoomData& data);
    };

    explicit StompMessageHandler(PlayerPopups& popups);

    // Log switches of the three entry points.
    bool viewLobbyMessage = false;
    bool viewPlayerMessage = false;
    bool viewRoomMessage = false;
    // The chains are in place; until then every frame is dropped with a log line.
    bool isInit = false;

    // The chains, in the order their links are tried.
    static std::span<const Handler> LobbyChain();
    static std::span<const Handler> PlayerChain();
    static std::span<const Room_Handler> RoomChain();

    // Puts the chains in place; later calls do nothing.
    void Init();

    void LobbyMessage(const std::string& text) override;
    void PlayerMessage(const std::string& text) override;
    void RoomMessage(const std::string& text) override;

    // Applies a room frame now (dropped outside the Room state): the envelope and the text it was
    // read from, in which its events' payloads lie.
    void RoomHandlerEntryPoint(const RoomMessageData& data, std::string_view text);
    // Holds the queued room frames until the table is ready, then applies them in order.
    engine::Task WaitInitAndSend();
    // An inbox payload: the gift handed over at the table.
    void InBoxHandler(const core::json::JsonTable& data);

    // The room frames waiting for the table, oldest first.
    std::size_t HeldRoomFrames() const { return held_.size(); }
    // The index of the last room frame applied; 0 for none since the last snapshot of the table.
    int LastRoomIndex() const { return roomGate_.LastIndex(); }

  private:
    friend struct StompChains;

    void Walk(std::span<const Handler> chain, const PlayerMessageData& data);
    // A room frame waiting for the table: its text, which the envelope's payloads lie in, goes
    // with it.
    struct HeldRoomFrame {
        std::string text;
        RoomMessageData envelope;
    };

    void Dispatch(const RoomMessageData& data, std::string_view text);
    bool ApplyRoomEvent(const RoomData& event, std::string_view text);
    void DropHeld(const std::string& why);

    // Lobby links.
    void ServerEvent(const PlayerMessageData& data);
    void RoomRemovedEvent(const PlayerMessageData& data);
    void RoomCreatedEvent(const PlayerMessageData& data);
    void AnnouncementEvent(const PlayerMessageData& data);
    void SitNGoStartedEvent(const PlayerMessageData& data);
    void SitNGoWinnerEvent(const PlayerMessageData& data);
    void JackpotEvent(const PlayerMessageData& data);

    // Player links.
    void AchievementEvent(const PlayerMessageData& data);
    void Consumed(const PlayerMessageData& data);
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

    // Room links that do more than hand the record to the room handler.
    void SitOutEvent_Handler(const RoomData& data);
    void SitBackEvent_Handler(const RoomData& data);
    void BuyInEvent_Handler(const RoomData& data);
    void FlashEvent_Handler(const RoomData& data);
    template <class Record, auto method>
    void ToRoomHandler(const RoomData& data);

    PlayerPopups& popups_;
    std::deque<HeldRoomFrame> held_;
    RoomFrameGate roomGate_;
    engine::TaskHandle hold_;
};

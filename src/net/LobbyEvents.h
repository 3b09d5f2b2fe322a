#pragma once

#include "data/json/JsonValue.h"
#include "net/Hook.h"

// Where the lobby chain of the envelope dispatch hands the lobby events whose effects belong to
// the lobby and table screens, each with the envelope's payload. The lobby's handler sits above
// this layer and implements it; the dispatch finds the one listed (Hook).
class LobbyEvents : public Hook<LobbyEvents> {
  public:
    // "RoomRemovedEvent": refresh the room list when it shows the public rooms.
    virtual void RoomRemoved() = 0;
    // "RoomCreatedEvent": join the room that the player has just created.
    virtual void CreateRoomHandler(const core::json::JsonTable& data) = 0;
    // "SitNGoStartedEvent", its table part: the prize spinner of a Spin'n'Go room.
    virtual void SitNGoStarted(const core::json::JsonTable& data) = 0;
    // "SitNGoWinnerEvent".
    virtual void SitNGoWinner(const core::json::JsonTable& data) = 0;

  protected:
    LobbyEvents() = default;
    virtual ~LobbyEvents() = default;
};

#pragma once

#include "core/Singleton.h"
#include "data/json/JsonValue.h"
#include "engine/loop/Task.h"
#include "net/LobbyEvents.h"

// The lobby channel's events whose effects are the lobby's and the table's: a room removed or a
// Sit'n'Go finished reloads the list the lobby shows, a Spin'n'Go that starts at the own table
// shows the prize spinner, a Sit'n'Go result of the own table goes to the winner popup, and a
// room the player has just created is joined. It lives on the main scene
// for the whole run, since a room created for a one-to-one match is joined only once the player
// is back in the lobby from his previous table.
//
// The lobby screen, the create-room window and the application controller are reached through
// interfaces found among the loaded objects at every use; while one is missing, the step that
// needs it is skipped with a log line.
class LobbyHandler : public Singleton<LobbyHandler>, public LobbyEvents {
  public:
    void RoomRemoved() override;
    void CreateRoomHandler(const core::json::JsonTable& data) override;
    void SitNGoStarted(const core::json::JsonTable& data) override;
    void SitNGoWinner(const core::json::JsonTable& data) override;

    // Joins the room of a room-created event when the player created it: at once for a private
    // room, with the password typed in the create-room window; for a one-to-one match once the
    // application is back in the lobby, without a password.
    engine::Task NewRoomHandler(core::json::JsonTable data);
};

#pragma once

#include <optional>
#include <string>

#include "core/ApplicationState.h"
#include "net/Hook.h"

// What the realtime handlers need of the application controller, which sits above this layer
// and implements it; the handlers find the one listed (Hook) and do nothing (with a log line)
// while there is none.
class ApplicationControl : public Hook<ApplicationControl> {
  public:
    // Which screen root is built.
    virtual ApplicationState State() const = 0;
    // Builds the screen root of that state (Room: the table).
    virtual void SetApplicationState(ApplicationState state) = 0;
    // Only the state: no screen root is built or destroyed.
    virtual void SetStateOnly(ApplicationState state) = 0;
    virtual void SetCurrentState(CurrentState state) = 0;
    virtual CurrentRoom GetCurrentRoom() const = 0;
    virtual void SetCurrentRoom(CurrentRoom room) = 0;
    // Builds the room screen for PlayerHolder's room and lays out its seats.
    virtual void SetRoom() = 0;
    virtual void LoadStartScreen() = 0;
    // Builds the lobby of that poker variant ("texas" or "omaha").
    virtual void SetLobby(const std::string& pokerType) = 0;
    // The room joined is an all-in room: its tables offer no call, check, bet or raise.
    virtual bool IsAllInRoom() const = 0;
    virtual void SetAllInRoom(bool allIn) = 0;
    // Shows (true) or hides (false) the full-screen loader.
    virtual void SendLoader(bool open) = 0;
    // The screen's data has arrived: the opening popups may run.
    virtual void SendAllDataInitEvent() = 0;
    // Moves the player to the configured game server with that id, then joins `joinRoomId` (or
    // builds the lobby when it is empty).
    virtual void ReconnectToServer(int serverId, const std::string& joinRoomId) = 0;

    // The feed texts' number word for a key ("number-thousand"), upper-cased by the caller;
    // none when the feed texts have no such word or are not read yet.
    virtual std::optional<std::string> MoneyWord(const std::string& key) const {
        (void)key;
        return std::nullopt;
    }

  protected:
    ApplicationControl() = default;
    virtual ~ApplicationControl() = default;
};

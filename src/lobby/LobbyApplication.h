#pragma once

#include <string>

#include "core/ApplicationState.h"

namespace lobby {

// What the lobby needs of the application controller, which sits above the lobby and implements
// it; the lobby finds it among the loaded objects by type and skips a step (with a log line)
// while there is none.
class LobbyApplication {
  public:
    // The kind of table the player is at or goes to, and whether the VIP list shows all-in rooms.
    virtual CurrentRoom GetCurrentRoom() const = 0;
    virtual void SetCurrentRoom(CurrentRoom room) = 0;
    virtual bool IsAllInRoom() const = 0;
    virtual void SetAllInRoom(bool allIn) = 0;
    // Shows (true) or hides the small loader with a text.
    virtual void SendSimpleLoader(bool open, const std::string& message) = 0;
    // The screen's data has arrived: the opening popups may run and the loader goes.
    virtual void SendAllDataInitEvent() = 0;

  protected:
    LobbyApplication() = default;
    virtual ~LobbyApplication() = default;
};

// The application controller, or null (logged, naming `method`) while there is none.
LobbyApplication* FindLobbyApplication(const char* method);

}  // namespace lobby

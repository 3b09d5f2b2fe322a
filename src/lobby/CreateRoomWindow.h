#pragma once

#include <string>

// The create-room window as the room-created event reads it. The window implements it; it is
// found among the loaded objects by type, so it reads as absent once the window is closed.
class CreateRoomWindow {
  public:
    // The password typed for the new room (empty when none was typed).
    virtual std::string Password() const = 0;

  protected:
    CreateRoomWindow() = default;
    virtual ~CreateRoomWindow() = default;
};

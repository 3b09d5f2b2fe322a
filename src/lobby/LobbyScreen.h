#pragma once

#include <optional>

#include "lobby/Rooms.h"

// The lobby screen as the lobby channel's events reach it. The lobby screen's root implements
// it; LobbyHandler finds it among the loaded objects by type, so it reads as absent while no
// lobby is built.
class LobbyScreen {
  public:
    // The selected room-kind tab (the tabs' GetCurrentRoom); none while the tabs are not built.
    virtual std::optional<Rooms> SelectedTab() const = 0;
    // Reloads the room list of the view shown (the list's RefreshRoom); false when there is no
    // room list.
    virtual bool ReloadRoomList() = 0;

  protected:
    LobbyScreen() = default;
    virtual ~LobbyScreen() = default;
};

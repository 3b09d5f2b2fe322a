#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

namespace lobby {

// The server box: the name of the game server the player is on. The application controller
// updates it when a switch to another server ends.
class InitServerName : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> currentServer;  // layout
    int selectedServerId = 0;

    // Shows the name of the active configured server with that id; an inactive id, or one the
    // configuration does not list, changes nothing.
    void InitSelectedServer(int serverId);
    // Shows the server the player is on now (the account's server id).
    void UpdateServerName();
};

}  // namespace lobby

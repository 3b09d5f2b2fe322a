#pragma once

#include <optional>
#include <string>

namespace engine {
class World;
}

// A server switch is under way while a FakeReset object exists. Ending it destroys that object
// and gives the text that tells the player the switch failed: "Can't Login to " + the name of the
// first configured game server whose id is the marker's serverId (nothing after "to " when none
// matches or no server is configured). Gives nothing when no switch is under way.
std::optional<std::string> EndServerSwitch(engine::World& world);

/*
 * Ends a pending server switch by turning its marker object into a failure text, with the server's
 * name looked up in the loaded configuration.
 */
#include "net/ServerSwitch.h"

#include "core/SceneMarkers.h"
#include "core/config/ConfigurationData.h"
#include "engine/object/World.h"

namespace {

std::string ServerName(int serverId) {
    ConfigurationData* config = ConfigurationData::Instance();
    if (!config || !config->pokerConfiguration || !config->pokerConfiguration->servers) return {};
    for (const auto& server : config->pokerConfiguration->servers->servers)
        if (server.id == serverId) return server.name;
    return {};
}

}  // namespace

std::optional<std::string> EndServerSwitch(engine::World& world) {
    FakeReset* marker = world.FindObjectOfType<FakeReset>(true);
    if (!marker) return std::nullopt;
    // The text is built before Destroy because it needs the marker's serverId; once the marker is
    // gone, a second call finds no switch.
    std::string text = "Can't Login to " + ServerName(marker->serverId);
    world.Destroy(marker->gameObject());
    return text;
}

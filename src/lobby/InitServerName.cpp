#include "lobby/InitServerName.h"

#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"

namespace lobby {

void InitServerName::InitSelectedServer(int serverId) {
    const ConfigurationData* config = ConfigurationData::Instance();
    const auto& loaded = config ? config->pokerConfiguration : nullptr;
    if (!loaded || !loaded->servers) return;
    for (const auto& server : loaded->servers->servers) {
        if (server.active != 1 || server.id != serverId) continue;
        if (engine::ui::Text* label = currentServer.Get()) label->SetText(server.name);
        selectedServerId = serverId;
        return;
    }
}

void InitServerName::UpdateServerName() {
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    if (directory && directory->user) InitSelectedServer(directory->user->serverId);
}

}  // namespace lobby

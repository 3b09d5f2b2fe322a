#pragma once

#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"

namespace testsupport {

// The state holders that the locator adds to its object, for a scene without a locator.
inline void AddStateHolders(engine::World& world) {
    engine::GameObject& holders = world.CreateObject("StateHolders");
    holders.AddComponent<PlayerHolder>();
    holders.AddComponent<DirectoryHolder>();
    holders.AddComponent<ConfigurationData>();
}

}  // namespace testsupport

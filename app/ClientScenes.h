#pragma once

#include <filesystem>

#include "engine/object/World.h"

// The client's two scenes: build index 0 (the splash that loads the main scene) and
// "StartGame" (the object carrying ApplicationManager and Provider, and the scene's managers).
// The sound effects come from the assets folder.
void RegisterClientScenes(engine::World& world, const std::filesystem::path& assets);

// Tells Provider how to add the managers of the feature folders.
struct ServerAddresses;

// The managers of the locator, the request clients over `addresses` (which outlives every world
// that uses the wiring).
void InstallProviderWiring(ServerAddresses& addresses);

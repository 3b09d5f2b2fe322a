#pragma once

#include <filesystem>

#include "engine/object/World.h"

// The client's two scenes: build index 0 (the splash that loads the main scene) and
// "StartGame" (the object carrying ApplicationManager and Provider, and the scene's managers).
// The sound effects come from the assets folder. `showConsole` switches on the debug console
// over every screen (debug builds draw it; release builds have none).
void RegisterClientScenes(engine::World& world, const std::filesystem::path& assets,
                          bool showConsole = false);

// Tells Provider how to add the managers of the feature folders.
struct ServerAddresses;

// The managers of the locator, the request clients over `addresses` (which outlives every world
// that uses the wiring).
void InstallProviderWiring(ServerAddresses& addresses);

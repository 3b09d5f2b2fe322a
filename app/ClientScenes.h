#pragma once

#include "engine/object/World.h"

// The client's two scenes: build index 0 (the splash that loads the main scene) and
// "StartGame" (the object carrying ApplicationManager and Provider).
void RegisterClientScenes(engine::World& world);

// Tells Provider how to add the managers of the feature folders.
void InstallProviderWiring();

#pragma once

#include <filesystem>

// The folder of layouts, sprites and sounds this build was made with.
std::filesystem::path DefaultAssetsFolder();

// Registers the components that layouts may name and points the layout library and the sprite
// registry at the assets folder. Called once before the first scene loads.
void SetUpClientAssets(const std::filesystem::path& assets);

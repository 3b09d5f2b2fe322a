#pragma once

#include <filesystem>

// The folder of layouts, sprites and sounds: the one installed beside the running executable
// (AssetsFolderFor), or else the source tree's, for a client run from its build folder.
std::filesystem::path DefaultAssetsFolder();
// The installed assets folder for the executable at `executable` (share/poker-client under the
// installation prefix, found relative to the executable's folder) when it exists; the source
// tree's assets folder otherwise.
std::filesystem::path AssetsFolderFor(const std::filesystem::path& executable);

// Registers the components that layouts may name and points the layout library and the sprite
// registry at the assets folder. Called once before the first scene loads.
void SetUpClientAssets(const std::filesystem::path& assets);

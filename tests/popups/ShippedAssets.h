#pragma once

#include <filesystem>

#include "engine/object/World.h"

namespace popups_test {

// The folder of the assets the app ships, below POKER_SOURCE_DIR (the working folder without it).
std::filesystem::path ShippedAssetsFolder();

// While it lives, the sprite registry knows the shipped pictures and the layout library reads the
// shipped layouts; the library's previous folder comes back when it goes.
class ShippedAssets {
  public:
    ShippedAssets();
    ~ShippedAssets();
    ShippedAssets(const ShippedAssets&) = delete;
    ShippedAssets& operator=(const ShippedAssets&) = delete;

  private:
    std::filesystem::path previousLayoutRoot_;
};

// Adds the locator to `world`, wired to give itself the layout loader; the wiring stays until
// Provider::SetWiring({}).
void AddProviderWithLayoutLoader(engine::World& world);

}  // namespace popups_test

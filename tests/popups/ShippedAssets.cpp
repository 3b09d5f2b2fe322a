/*
 * Points the shared sprite registry and layout library at the shipped assets for as long as a
 * ShippedAssets object lives. The destructor puts back only the layout folder; the scanned sprites
 * stay registered. A separate helper adds a Provider whose wiring creates the layout loader.
 */
#include "ShippedAssets.h"

#include <cstdlib>

#include "core/Provider.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "ui/ResourcesLoader.h"

namespace popups_test {

std::filesystem::path ShippedAssetsFolder() {
    const char* source = std::getenv("POKER_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "assets";
}

ShippedAssets::ShippedAssets() {
    engine::ui::SpriteRegistry::Instance().ScanFolder(ShippedAssetsFolder() / "sprites");
    auto& library = engine::ui::LayoutLibrary::Instance();
    previousLayoutRoot_ = library.root();
    library.SetRoot(ShippedAssetsFolder() / "layouts");
    // Layouts already read from the previous folder would otherwise still be served from the
    // cache; the destructor clears it for the same reason.
    library.ClearCache();
}

ShippedAssets::~ShippedAssets() {
    auto& library = engine::ui::LayoutLibrary::Instance();
    library.SetRoot(previousLayoutRoot_);
    library.ClearCache();
}

void AddProviderWithLayoutLoader(engine::World& world) {
    Provider::Wiring wiring;
    wiring.addResourcesLoader = [](engine::GameObject& o) {
        return &o.AddComponent<ResourcesLoader>();
    };
    Provider::SetWiring(std::move(wiring));
    world.CreateObject("Provider").AddComponent<Provider>();
}

}  // namespace popups_test

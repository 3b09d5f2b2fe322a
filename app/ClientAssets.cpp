#include "ClientAssets.h"

#include "engine/log/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "ui/UiComponents.h"

std::filesystem::path DefaultAssetsFolder() {
    return POKER_ASSETS_DIR;
}

void SetUpClientAssets(const std::filesystem::path& assets) {
    if (!std::filesystem::is_directory(assets))
        engine::Log::Error("[Client][SetUpClientAssets] no assets folder at " + assets.string());
    RegisterUiComponents();
    engine::ui::LayoutLibrary::Instance().SetRoot(assets / "layouts");
    engine::ui::SpriteRegistry::Instance().ScanFolder(assets / "sprites");
}

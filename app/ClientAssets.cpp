/*
 * Finds the assets folder by probing for a "layouts" subfolder, then registers the components and
 * hands the folder's parts to the layout library and sprite registry.
 */
#include "ClientAssets.h"

#include "application/ApplicationComponents.h"
#include "engine/log/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"

std::filesystem::path AssetsFolderFor(const std::filesystem::path& executable) {
    std::error_code error;
    std::filesystem::path installed =
        (executable.parent_path() / POKER_INSTALLED_ASSETS_DIR).lexically_normal();
    // Without the empty check, an unknown executable would make this path relative to the working
    // directory.
    if (!executable.empty() && std::filesystem::is_directory(installed / "layouts", error))
        return installed;
    return POKER_ASSETS_DIR;
}

std::filesystem::path DefaultAssetsFolder() {
    std::error_code error;
    // On failure the path is empty, so the source tree's folder is chosen.
    return AssetsFolderFor(std::filesystem::read_symlink("/proc/self/exe", error));
}

void SetUpClientAssets(const std::filesystem::path& assets) {
    if (std::filesystem::is_directory(assets)) {
        engine::Log::Info("assets from " + assets.string());
    } else {
        engine::Log::Error("no assets folder at " + assets.string());
    }
    RegisterApplicationComponents();
    engine::ui::LayoutLibrary::Instance().SetRoot(assets / "layouts");
    engine::ui::SpriteRegistry::Instance().ScanFolder(assets / "sprites");
}

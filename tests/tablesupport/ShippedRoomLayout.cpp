/*
 * Points the shared layout library at the source tree's layouts while an object lives, and builds
 * the room screen from them. The constructor registers components and pictures and keeps the
 * library's earlier root, which the destructor puts back. Since the library is shared, objects
 * whose lives overlap must end in reverse order, or the wrong root is left behind.
 */
#include "tablesupport/ShippedRoomLayout.h"

#include <cstdlib>

#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "table/TableComponents.h"
#include "table/TableScreen.h"
#include "ui/UiComponents.h"

namespace tablesupport {

std::filesystem::path SourceFolder() {
    const char* dir = std::getenv("POKER_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

std::filesystem::path PictureFolder(const std::string& suite) {
    const char* dir = std::getenv("POKER_BINARY_DIR");
    const auto folder =
        (dir ? std::filesystem::path(dir) : std::filesystem::current_path()) / "tests" / suite;
    std::filesystem::create_directories(folder);
    return folder;
}

ShippedRoomLayout::ShippedRoomLayout() {
    RegisterUiComponents();
    RegisterTableComponents();
    const auto assets = SourceFolder() / "assets";
    engine::ui::SpriteRegistry::Instance().ScanFolder(assets / "sprites");
    auto& library = engine::ui::LayoutLibrary::Instance();
    previousRoot_ = library.root();
    library.SetRoot(assets / "layouts");
    // A document cached under the earlier root must not answer for the same path under this one.
    library.ClearCache();
}

ShippedRoomLayout::~ShippedRoomLayout() {
    auto& library = engine::ui::LayoutLibrary::Instance();
    // Only the root and the cache are put back; the registered components and scanned pictures
    // stay.
    library.SetRoot(previousRoot_);
    library.ClearCache();
}

engine::GameObject* ShippedRoomLayout::BuildRoom(engine::World& world, std::string* error) const {
    auto document =
        engine::ui::LayoutLibrary::Instance().Load("CasinoTandrel/Layouts/Root/Room", error);
    return document ? table::BuildTableScreen(world, document, error) : nullptr;
}

}  // namespace tablesupport

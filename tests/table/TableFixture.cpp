#include "TableFixture.h"

#include <cstdlib>

#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "table/TableComponents.h"
#include "ui/UiComponents.h"

namespace table_test {

std::filesystem::path SourceFolder() {
    const char* dir = std::getenv("POKER_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

std::filesystem::path PictureFolder() {
    const char* dir = std::getenv("POKER_BINARY_DIR");
    const auto folder =
        (dir ? std::filesystem::path(dir) : std::filesystem::current_path()) / "tests" / "table";
    std::filesystem::create_directories(folder);
    return folder;
}

ShippedRoom::ShippedRoom() {
    // The room layout names the table's components and the shared ones (the seats' chat bubbles).
    RegisterUiComponents();
    RegisterTableComponents();
    const auto assets = SourceFolder() / "assets";
    engine::ui::SpriteRegistry::Instance().ScanFolder(assets / "sprites");
    auto& library = engine::ui::LayoutLibrary::Instance();
    previousLayoutRoot_ = library.root();
    library.ClearCache();
    library.SetRoot(assets / "layouts");
    std::string error;
    auto document = library.Load("CasinoTandrel/Layouts/Root/Room", &error);
    if (document) root = engine::ui::Instantiate(world, document, nullptr, &error);
    manager = root ? root->GetComponent<RoomGameManager>() : nullptr;
}

ShippedRoom::~ShippedRoom() {
    auto& library = engine::ui::LayoutLibrary::Instance();
    library.SetRoot(previousLayoutRoot_);
    library.ClearCache();
}

}  // namespace table_test

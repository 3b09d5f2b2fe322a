#pragma once

#include <filesystem>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace tablesupport {

// The source tree (POKER_SOURCE_DIR; the working folder without it).
std::filesystem::path SourceFolder();
// Where a suite may leave a picture: tests/<suite> below POKER_BINARY_DIR (the working folder
// without it), made when missing.
std::filesystem::path PictureFolder(const std::string& suite);

// The shipped room screen's layouts and pictures, made the layout library's while this lives,
// with the shared widgets' and the table's components registered. The library's folder before
// comes back when it goes.
class ShippedRoomLayout {
  public:
    ShippedRoomLayout();
    ~ShippedRoomLayout();
    ShippedRoomLayout(const ShippedRoomLayout&) = delete;
    ShippedRoomLayout& operator=(const ShippedRoomLayout&) = delete;

    // The room screen root built in the world from its layout; null, with the reason in
    // `error`, when the layout does not load or build.
    engine::GameObject* BuildRoom(engine::World& world, std::string* error = nullptr) const;

  private:
    std::filesystem::path previousRoot_;
};

}  // namespace tablesupport

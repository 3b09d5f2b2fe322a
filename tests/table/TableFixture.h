#pragma once

#include <filesystem>
#include <string>

#include "engine/object/World.h"
#include "table/RoomGameManager.h"

namespace table_test {

std::filesystem::path SourceFolder();
// Where a test may leave a picture: below POKER_BINARY_DIR (the working folder without it).
std::filesystem::path PictureFolder();

// The room screen built from its shipped layout, with the shipped pictures, in a world of its
// own; the layout library's folder comes back when it goes.
class ShippedRoom {
  public:
    ShippedRoom();
    ~ShippedRoom();
    ShippedRoom(const ShippedRoom&) = delete;
    ShippedRoom& operator=(const ShippedRoom&) = delete;

    engine::World world;
    engine::GameObject* root = nullptr;
    RoomGameManager* manager = nullptr;

  private:
    std::filesystem::path previousLayoutRoot_;
};

}  // namespace table_test

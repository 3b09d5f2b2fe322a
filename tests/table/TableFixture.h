#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/http/FakeHttpClient.h"
#include "engine/object/World.h"
#include "net/RecordingPopups.h"
#include "core/config/ServerAddresses.h"
#include "support/LogCapture.h"
#include "support/PlayerChannelDoubles.h"
#include "table/RoomGameManager.h"
#include "table/TableContext.h"
#include "tablesupport/ShippedRoomLayout.h"

namespace table_test {

// Where a test of this suite may leave a picture.
inline std::filesystem::path PictureFolder() {
    return tablesupport::PictureFolder("table");
}

// The room screen built from its shipped layout, with the shipped pictures, in a world of its
// own: the locator (event bus, a connection manager over a fake HTTP client and the layout
// loader for popups), a stand-in application controller in the Room state, and the player
// holder with an empty room and game.
class ShippedRoom {
  public:
    // What a test puts into the main scene before the room screen is built (the popup manager,
    // the error mapping...), as the application has it before any table.
    using MainScene = std::function<void(engine::World& world)>;
    explicit ShippedRoom(const MainScene& mainScene = {});
    ~ShippedRoom();
    ShippedRoom(const ShippedRoom&) = delete;
    ShippedRoom& operator=(const ShippedRoom&) = delete;

    // The table's own player.
    static constexpr int kOwnId = 1000;

    // A seated player of the game state.
    static RoomUser Player(int id, int placeId, const std::string& status = "player",
                           const std::string& stack = "1000");
    // The room of that size and poker type ("texas", "omaha") and the game at that round, with
    // those players; then InitPlace for the room's size.
    void Build(int places, std::vector<RoomUser> players, const std::string& round = "PREFLOP",
               const std::string& roomType = "texas");
    // The seat slots whose objects are shown, in slot order.
    std::vector<int> ShownSlots() const;
    // The user id of each slot's seat view.
    std::vector<int> SlotUsers() const;
    // A component made by hand beside the table screen is handed the table's context, as the
    // screen's own are when it is built.
    void HandContext(TableContextUser& component);
    // The table requests sent, by path end ("rebuy", "sitOut", ...).
    std::vector<engine::FakeHttpClient::SentRequest> Sent(const std::string& pathEnd) const;

    testsupport::LogCapture log;
    tablesupport::ShippedRoomLayout layout;
    // Declared before the world, so that it outlives the managers.
    ServerAddresses addresses;
    engine::World world;
    engine::FakeHttpClient http;
    nettest::RecordingPopups popups;
    nettest::Calls calls;
    nettest::FakeApplication* application = nullptr;
    engine::GameObject* root = nullptr;
    RoomGameManager* manager = nullptr;
};

}  // namespace table_test

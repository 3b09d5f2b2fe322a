#pragma once

#include <string>
#include <string_view>

#include "core/ApplicationState.h"
#include "data/Decimal.h"
#include "data/records/CurrentRooms.h"

namespace lobby {

// What one row of the room list shows of its room.
struct RoomLobbyData {
    std::string roomId;
    std::string name;
    Decimal minBets;
    Decimal maxBets;
    Decimal minBuyIn;
    Decimal maxBuyIn;
    int currentPlayers = 0;
    int maxPlayers = 0;
    std::string speed;
    bool password = false;
    Decimal payment;
    std::string prizes;
};

// The name a room shows: its name up to the first vertical bar.
std::string_view DisplayName(std::string_view roomName);

// The row data of `room` in the room kind `kind` (a Sit'n'Go room shows no buy-in range).
RoomLobbyData MakeRoomLobbyData(const PocketRoom& room, CurrentRoom kind);

}  // namespace lobby

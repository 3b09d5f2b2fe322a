#pragma once

#include <string>

#include "lobby/RoomLobbyData.h"
#include "lobby/RoomsViewManager.h"

class Helper;

namespace lobby {

// The texts of one row of the room list.
struct RoomColumns {
    std::string roomId;  // the short id: its last three characters
    std::string roomName;
    std::string bets;     // small blind "/" big blind, short
    std::string players;  // taken places "/" places
    std::string min;      // the minimum buy-in, or the tournament fee
    std::string max;      // the maximum buy-in, or the prizes
};

// What a row shows of `data` in the view state `view`: a Sit'n'Go row shows its fee and its
// prize split ("50/30/20" as "50% 30% 20%"), a Spin'n'Go row its fee and the share of
// a win (100 divided by the prize count, whole); the other views the buy-in range.
RoomColumns MakeRoomColumns(const RoomLobbyData& data, RoomsViewManager::ViewState view,
                            const Helper& helper);

}  // namespace lobby

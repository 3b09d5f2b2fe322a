#pragma once

#include <string>

#include "data/json/JsonFwd.h"

// "ErrorEvent" of the player channel.
struct ErrorEventData {
    std::string cause;
    std::string action;
    int code = 0;
};

// "LeaveRoomEvent" (room channel; the player channel's one is turned into the same record).
struct LeaveRoomEventObject {
    std::string roomId;
    int playerId = 0;  // the player who left
};

void ReadJson(core::json::ObjectReader& in, ErrorEventData& out);
void ReadJson(core::json::ObjectReader& in, LeaveRoomEventObject& out);

#pragma once

#include <string>

#include "data/json/JsonFwd.h"
#include "data/json/JsonValue.h"

// The envelope of a lobby or player frame of the realtime channel.
struct PlayerMessageData {
    std::string target;     // "lobby...", "player_" + the receiver's game token, "room..."
    std::string eventType;  // selects the handler
    int index = 0;
    std::string timestamp;
    core::json::JsonTable data;  // the payload, key by key
};

void ReadJson(core::json::ObjectReader& in, PlayerMessageData& out);

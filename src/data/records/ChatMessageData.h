#pragma once

#include <string>

#include "data/json/JsonFwd.h"

// "ChatMessageEvent": a player's chat line at the table.
struct ChatMessageData {
    std::string message;
    std::string playerName;
    int playerId = 0;  // selects the seat
    std::string roomId;
    std::string playerRole;
};

void ReadJson(core::json::ObjectReader& in, ChatMessageData& out);

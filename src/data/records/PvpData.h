#pragma once

#include <string>
#include <vector>

#include "data/json/JsonFwd.h"

// What a private message posts to the game server: the message as JSON text (a Message or the
// "1x1_ready" message), and the ids of its receivers as decimal text.
struct PvpData {
    std::string message;
    std::vector<std::string> receivers;
};

void WriteJson(core::json::ObjectWriter& out, const PvpData& in);

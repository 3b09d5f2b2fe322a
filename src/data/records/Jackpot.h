#pragma once

#include <string>

#include "data/json/JsonFwd.h"

// One jackpot; the reply is a JSON array of them.
struct Jackpot {
    int id = 0;
    int serverId = 0;
    std::string name;
    std::string message;
    std::string start;
    std::string stop;
    std::string amount;  // decimal text
    std::string dx;
    std::string dt;
    std::string combination;
    std::string odds;
    std::string lastWinTime;
};

void ReadJson(core::json::ObjectReader& in, Jackpot& out);

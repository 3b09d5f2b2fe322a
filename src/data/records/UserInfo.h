#pragma once

#include <string>

#include "data/Decimal.h"
#include "data/json/JsonFwd.h"

// The signed-in player as the game server's login event describes him. Holds a sign-in token:
// it has no printing of any kind and is never written to a log.
struct UserInfo {
    std::string userName;
    int id = 0;
    std::string authToken;  // a credential
    std::string photo;      // picture URL
    int vip = 0;
    bool canChat = false;
    Decimal balance;
    std::string role;
    int xp = 0;
    int level = 0;
};

void ReadJson(core::json::ObjectReader& in, UserInfo& out);

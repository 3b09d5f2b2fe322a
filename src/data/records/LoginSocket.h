#pragma once

#include <optional>
#include <string>

#include "data/json/JsonFwd.h"

// The game server's "/lobby/login" reply. `authToken` is the game token: a credential, never
// logged; the record has no printing of any kind.
struct LoginSocket {
    std::string gameType;
    std::string userId;  // the player's id on the game server, as decimal text
    std::string authToken;
    std::string roomId;
    int serverId = 0;             // the game server that accepted the login
    std::optional<bool> success;  // false on a refused login

    // Only a reply with both a token and a user id is a login.
    bool IsLogin() const { return !authToken.empty() && !userId.empty(); }
    // A reply that says so, with "success" false, is a refusal.
    bool IsRefusal() const { return success.has_value() && !*success; }
};

void ReadJson(core::json::ObjectReader& in, LoginSocket& out);

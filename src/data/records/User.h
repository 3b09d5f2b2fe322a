#pragma once

#include <string>

#include "data/json/JsonFwd.h"
#include "data/records/BaseResponse.h"

// The account authorisation. Holds credentials (authToken, serverPass, xref, xsig): it has no
// printing of any kind and is never written to a log.
struct User : BaseResponse {
    int userId = 0;
    std::string authToken;    // the account token; a credential
    std::string serverLogin;  // login for the game server
    std::string serverPass;   // password for the game server; a credential
    int serverId = 0;         // the player's game server among the configured ones
    bool requireUpdate = false;
    std::string xref;  // first signature string; a credential
    std::string xsig;  // second signature string; a credential
};

// The game-server login: the player's id there and the game token (a credential; never logged).
struct PokerUser {
    int userId = 0;
    std::string authToken;
};

void ReadJson(core::json::ObjectReader& in, User& out);
void ReadJson(core::json::ObjectReader& in, PokerUser& out);

#pragma once

#include <string>
#include <vector>

#include "data/Decimal.h"
#include "data/json/JsonFwd.h"

// A page of a player's buddies (the account server's buddies query).
struct Buddies {
    struct Buddy {
        std::string id;
        std::string accepted;
        std::string request;
        bool online = false;
        std::string login;
        std::string name;
        std::string photo;
        // The game server the buddy is on.
        std::string serverId;
        // The game key of the buddy's table.
        std::string gameType;
        // The room the buddy sits in; "0" when none.
        std::string gameInfo;
        Decimal balance;
    };

    bool success = false;
    std::vector<Buddy> buddies;
    // How many buddies match the query, over every page.
    int bTotal = 0;
    int bPage = 0;
    int bPerPage = 0;
};

// Where the players asked about are (the buddy check).
struct CheckBuddyResponse {
    struct People {
        int id = 0;
        std::string name;
        std::string photo;
        bool online = false;
        int serverId = 0;
        std::string gameType;
        // The room the player sits in; "0" or empty when none.
        std::string gameInfo;
        Decimal balance;
    };

    bool success = false;
    std::vector<People> people;
};

void ReadJson(core::json::ObjectReader& in, Buddies& out);
void ReadJson(core::json::ObjectReader& in, Buddies::Buddy& out);
void ReadJson(core::json::ObjectReader& in, CheckBuddyResponse& out);
void ReadJson(core::json::ObjectReader& in, CheckBuddyResponse::People& out);

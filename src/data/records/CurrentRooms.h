/*
 * Declares the room list: CurrentRooms wraps a vector of PocketRoom, and both have a ReadJson
 * overload. Numbers start at zero and flags at false, so a fresh record holds defined values.
 */
#pragma once

#include <string>
#include <vector>

#include "data/Decimal.h"
#include "data/json/JsonFwd.h"

// A room of the room list.
struct PocketRoom {
    std::string roomId;
    std::string roomName;
    int creatorId = 0;
    std::string gameType;
    std::string path;
    Decimal autoFold;
    Decimal smallBet;
    Decimal minBuyIn;
    Decimal maxBuyIn;
    bool vip = false;
    int maxPlaces = 0;
    int takenPlaces = 0;
    int freePlaces = 0;
    int joinedUsersCount = 0;
    // A flag, not the password text itself.
    bool password = false;
    int specialPlaces = 0;
    Decimal payment;
    Decimal stack;
    std::string prizes;
    std::string flags;
};

struct CurrentRooms {
    std::vector<PocketRoom> rooms;
};

void ReadJson(core::json::ObjectReader& in, PocketRoom& out);
void ReadJson(core::json::ObjectReader& in, CurrentRooms& out);

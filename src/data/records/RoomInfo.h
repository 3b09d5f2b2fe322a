#pragma once

#include <string>

#include "data/Decimal.h"
#include "data/json/JsonFwd.h"
#include "data/json/JsonValue.h"

// A room as the game server describes it.
struct RoomInfo {
    std::string roomId;
    std::string roomName;
    std::string roomType;  // "texas" or "omaha"
    int creatorId = 0;     // -1 public, above 0 private (its creator), 0 with vip a VIP room
    std::string gameType;  // "QZ_POKER" or "QZ_POKER_SITNGO"
    std::string path;
    int autoFold = 0;  // seconds a player has to act
    Decimal smallBet;
    Decimal minBuyIn;
    Decimal maxBuyIn;
    int maxPlaces = 0;
    int takenPlaces = 0;
    int freePlaces = 0;
    int joinedUsersCount = 0;
    bool password = false;
    int specialPlaces = 0;
    std::string payment;  // Sit'n'Go entry fee as decimal text
    core::json::JsonValue stack;
    core::json::JsonValue prizes;
    core::json::JsonValue interval;
    bool vip = false;
    std::string flags;  // "sng:random" marks a Spin'n'Go room
};

void ReadJson(core::json::ObjectReader& in, RoomInfo& out);

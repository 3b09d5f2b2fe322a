#pragma once

#include <optional>
#include <string>

#include "data/Decimal.h"
#include "data/HeapOptional.h"
#include "data/json/JsonFwd.h"
#include "data/records/RoomUser.h"

// Table events of the betting actions.

// "AllInEvent"
struct AllInEventObject {
    Decimal amount;  // the chips put in
    std::string roomId;
    Decimal currentBetAmount;
    int playerId = 0;
    std::string gameId;
};

// "RaiseEvent" and "BetEvent"
struct RaiseEventObject {
    Decimal amount;  // the chips put in
    std::string roomId;
    Decimal currentBetAmount;
    Decimal raisedAmount;  // the raise
    int playerId = 0;
    std::string gameId;
};

// "BlindEvent"
struct BlindEventObject {
    Decimal amount;  // the blind posted
    int playerId = 0;
    std::string roomId;
    std::string gameId;
};

// "CallEvent"
struct CallEventObject {
    Decimal amount;  // the chips put in
    std::string roomId;
    Decimal currentBetAmount;
    int playerId = 0;
    std::string gameId;
};

// "CheckEvent"
struct CheckEventObject {
    Decimal currentBetAmount;
    int playerId = 0;
    std::string roomId;
    std::string gameId;
};

// "FoldEvent"
struct FoldEventObject {
    std::string gameId;
    HeapOptional<RoomUser> player;  // on the heap: a seat is larger than the rest of the event
    int playerId = 0;
    std::string roomId;
};

void ReadJson(core::json::ObjectReader& in, AllInEventObject& out);
void ReadJson(core::json::ObjectReader& in, RaiseEventObject& out);
void ReadJson(core::json::ObjectReader& in, BlindEventObject& out);
void ReadJson(core::json::ObjectReader& in, CallEventObject& out);
void ReadJson(core::json::ObjectReader& in, CheckEventObject& out);
void ReadJson(core::json::ObjectReader& in, FoldEventObject& out);

#pragma once

#include <optional>
#include <string>

#include "data/Decimal.h"
#include "data/HeapOptional.h"
#include "data/json/JsonFwd.h"
#include "data/records/RoomUser.h"

// Table events about who sits where.

// "JoinRoomEvent" of the room channel.
struct JoinRoomEventObject {
    std::string status;
    int playerId = 0;
    std::string roomId;
};

// "SitInEvent": a player took a seat.
struct SetInEventObject {
    Decimal amount;
    std::string balance;            // the account balance after the buy-in, as decimal text
    HeapOptional<RoomUser> player;  // on the heap: a seat is larger than the rest of the event
    int playerId = 0;
    std::string roomId;
};

// "StopPlayingEvent": a player left the seat.
struct StopPlayingEventObject {
    Decimal amount;
    std::string balance;  // the account balance afterwards, as decimal text
    bool forced = false;
    int playerId = 0;
    std::string roomId;
    std::string status;
};

// "WaitingListUpdateEvent".
struct UpdateWaitListData {
    std::string action;  // "add" or "remove"
    std::string roomId;
    int index = 0;  // that player's position in the list
    int playerId = 0;
    int waitingListLength = 0;
};

// "SitOutEvent" and "SitBackEvent".
struct SitOutEvent {
    std::string status;  // "sitout_now", "sitout_next_round", "sitin"
    int playerId = 0;
    std::string roomId;
};

// "BuyInEvent": a rebuy or top-up at the table.
struct BuyInEventObject {
    std::string balance;  // the account balance afterwards, as decimal text
    Decimal buyIn;        // chips added to the seat
    std::string gameId;
    int playerId = 0;
    std::string roomId;
    std::string status;
};

// A refused sit-down, as the game server would describe it; no channel sends it yet.
struct SetInErrorObject {
    std::string cause;
    int code = 0;
    bool success = false;
};

void ReadJson(core::json::ObjectReader& in, JoinRoomEventObject& out);
void ReadJson(core::json::ObjectReader& in, SetInEventObject& out);
void ReadJson(core::json::ObjectReader& in, StopPlayingEventObject& out);
void ReadJson(core::json::ObjectReader& in, UpdateWaitListData& out);
void ReadJson(core::json::ObjectReader& in, SitOutEvent& out);
void ReadJson(core::json::ObjectReader& in, BuyInEventObject& out);

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/Decimal.h"
#include "data/json/JsonFwd.h"
#include "data/records/RoomUser.h"

// What the player to act may do.
struct Actions {
    bool call = false;
    bool check = false;
    bool raise = false;
    bool bet = false;
    bool all_in = false;
    bool fold = false;
};

// The running hand of a room.
struct GameInfo {
    std::string gameId;
    std::string roomId;
    std::string round;  // "START_GAME", "PREFLOP", "FLOP", "TURN", "RIVER", "SHOWDOWN", "END_GAME"
    int freePlaces = 0;
    int takenPlaces = 0;
    int currentPlayerId = 0;  // 0 for none
    std::optional<Actions> actions;
    int currentPlayerTimeLeft = 0;  // seconds
    Decimal bankAmount;             // the pot
    int ante = 0;
    Decimal smallBet;
    std::vector<std::string> communityCards;
    std::vector<RoomUser> players;
    int waitingListCount = 0;
    Decimal lastBetAmount;
    Decimal lastRaiseAmount;
    int eventIndex = 0;
    int waitingListPosition = 0;  // the own position; 0 for none
};

void ReadJson(core::json::ObjectReader& in, Actions& out);
void ReadJson(core::json::ObjectReader& in, GameInfo& out);

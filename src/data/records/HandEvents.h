#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/Decimal.h"
#include "data/json/JsonFwd.h"
#include "data/records/GameInfo.h"
#include "data/records/RoomUser.h"

// Table events of a hand's flow.

// "DealEvent": a new hand is dealt.
struct DealEventObject {
    std::string roomId;
    int ante = 0;
    Decimal smallBet;
    std::vector<RoomUser> players;  // every seat at the start of the hand
    std::string gameId;             // the new hand's id
};

// "RoundEvent": a new betting round.
struct RoundEventObject {
    std::string roomId;
    std::string round;
    std::vector<std::string> communityCards;
    Decimal bankAmount;  // the pot
    std::string gameId;
};

// "NextPlayerEvent": whose turn it is.
struct NextPlayerEventObject {
    std::string roomId;
    Decimal lastRaiseAmount;   // the least next raise
    Decimal currentBetAmount;  // the bet to match
    int playerId = 0;          // the player to act
    std::optional<Actions> actions;
    std::string gameId;
};

// "ShowHandEvent": a player shows his cards.
struct ShowHandEventObject {
    std::vector<std::string> pocketCards;
    std::vector<std::string> communityCards;
    std::string shortDescription;
    int playerId = 0;
    std::string description;
    std::string gameId;
};

// "CommunityCardsEvent"
struct CommunityCardsEventObject {
    std::string roomId;
    std::vector<std::string> communityCards;
    std::string gameId;
};

// One payout of a hand's result.
struct Winner {
    Decimal amount;  // the chips paid to that player
    int playerId = 0;
    std::string userName;
    std::string shortDescription;         // the hand's short name
    std::string description;              // the hand's full name
    std::vector<std::string> comboCards;  // the winning five
};

// "WinnerEvent": the hand's result.
struct WinnerEventObject {
    bool auto_ = false;  // key "auto": the result shows no hand description
    std::vector<Winner> winners;
    std::vector<Winner> losers;
    std::string gameId;
    std::vector<RoomUser> players;  // every seat after the payout
    std::string roomId;
    std::vector<Winner> rest;  // further payouts
    int pause = 0;             // seconds
};

void ReadJson(core::json::ObjectReader& in, DealEventObject& out);
void ReadJson(core::json::ObjectReader& in, RoundEventObject& out);
void ReadJson(core::json::ObjectReader& in, NextPlayerEventObject& out);
void ReadJson(core::json::ObjectReader& in, ShowHandEventObject& out);
void ReadJson(core::json::ObjectReader& in, CommunityCardsEventObject& out);
void ReadJson(core::json::ObjectReader& in, Winner& out);
void ReadJson(core::json::ObjectReader& in, WinnerEventObject& out);

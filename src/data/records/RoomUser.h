#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/Decimal.h"
#include "data/json/JsonFwd.h"

// One seated player, as the realtime channel and the game state carry him.
struct RoomUser {
    struct UserStack {
        Decimal value;  // chips on the seat
    };

    struct BetChips {
        Decimal value;  // chips bet in this round
    };

    struct State {
        std::vector<std::string> commands;  // the player's actions in the hand, latest last
        std::string position;               // "dealer", "dealer_SB", "SB", "BB"
        std::string status;  // "player", "no_money", "sitin", "sitout_now", "sitout_next_round"
    };

    struct CardCombination {
        std::string shortDescription;
        std::string description;
    };

    int id = 0;
    std::string userName;
    int placeId = 0;  // seat number, 0 to maxPlaces - 1
    std::string lastActiveTime;
    std::vector<std::string> pocketCards;  // card texts, when visible
    std::optional<UserStack> stack;
    std::vector<std::string> inbox;  // gifts at the seat, each the JSON text of an InboxGift
    std::string photo;
    std::string role;
    std::optional<BetChips> betChips;
    bool canChat = false;
    int vip = 0;
    std::optional<State> state;
    std::optional<CardCombination> cardsCombination;
    int waitingListPosition = 0;
    int sitoutCount = 0;
};

void ReadJson(core::json::ObjectReader& in, RoomUser& out);
void ReadJson(core::json::ObjectReader& in, RoomUser::UserStack& out);
void ReadJson(core::json::ObjectReader& in, RoomUser::BetChips& out);
void ReadJson(core::json::ObjectReader& in, RoomUser::State& out);
void ReadJson(core::json::ObjectReader& in, RoomUser::CardCombination& out);

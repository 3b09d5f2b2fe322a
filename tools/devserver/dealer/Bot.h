#pragma once

#include <random>
#include <vector>

#include "tools/devserver/dealer/Cards.h"
#include "tools/devserver/dealer/Pots.h"
#include "tools/devserver/dealer/RoomSettings.h"

namespace dealer {

enum class Action;

// What a computer player sees when it is its turn.
struct BotView {
    Variant variant = Variant::Texas;
    std::vector<Card> hole;
    std::vector<Card> board;
    Chips toCall = 0;
    Chips pot = 0;
    Chips stack = 0;
    Chips minRaise = 0;
    Chips bigBlind = 0;
    bool check = false, call = false, bet = false, raise = false, allIn = false;
};

struct BotMove {
    Action action;
    Chips amount = 0;
};

// How good the hand is, from 0 (hopeless) to 1 (the nuts), by simple rules: before the flop
// from the hole cards, after it from the category of the best hand.
double HandStrength(const BotView& view);

// A move by simple rules: strong hands bet and raise, middling ones call small bets, weak ones
// check or fold, with a little bluffing drawn from `random`. Always one of the allowed moves.
BotMove DecideBotMove(const BotView& view, std::mt19937_64& random);

}  // namespace dealer

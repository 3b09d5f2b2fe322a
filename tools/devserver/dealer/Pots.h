#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "tools/devserver/dealer/HandEvaluator.h"

namespace dealer {

using Chips = std::int64_t;

// What one player put into the pot over a whole hand.
struct Contribution {
    int playerId = 0;
    Chips amount = 0;
    bool folded = false;
};

// The main pot or a side pot: its chips and the players who can win it.
struct Pot {
    Chips amount = 0;
    std::vector<int> eligible;  // in the order of the contributions
};

// The pots of a hand: one level for every all-in amount below the largest contribution. Folded
// players' chips are in the pots, but they win none; chips of a level that no live player
// reached go to the pot below it.
std::vector<Pot> BuildPots(const std::vector<Contribution>& contributions);

// The shares of the pots by player id. `ranks` holds every eligible player's hand; `seatOrder`
// lists the players from the first seat left of the button round the table, and decides who
// gets an odd chip of a split pot (the first winner in that order). A pot with one eligible
// player goes to him without a look at the ranks.
std::map<int, Chips> AwardPots(const std::vector<Pot>& pots, const std::map<int, HandRank>& ranks,
                               const std::vector<int>& seatOrder);

}  // namespace dealer

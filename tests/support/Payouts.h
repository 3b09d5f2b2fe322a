#pragma once

#include <string>

#include "data/records/HandEvents.h"

namespace testsupport {

// One payout of a hand's result; one with a description names the five cards of a flush.
inline Winner Payout(int playerId, int amount, const std::string& description = "") {
    Winner payout;
    payout.playerId = playerId;
    payout.amount = amount;
    payout.description = description;
    if (!description.empty())
        payout.comboCards = {"ACE_HEARTS", "KING_HEARTS", "NINE_HEARTS", "SIX_HEARTS", "TWO_HEARTS"};
    return payout;
}

}  // namespace testsupport

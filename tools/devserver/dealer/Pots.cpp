/*
 * Splits the chips of a hand into a main pot and side pots and shares them out among the winners.
 * BuildPots slices the contributions at each distinct amount a live player put in; AwardPots then
 * takes those pots with the hand ranks and the seat order. Both throw std::logic_error rather than
 * let chips vanish without an owner.
 */
#include "tools/devserver/dealer/Pots.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace dealer {

std::vector<Pot> BuildPots(const std::vector<Contribution>& contributions) {
    std::set<Chips> levels;
    for (const auto& c : contributions)
        if (!c.folded && c.amount > 0) levels.insert(c.amount);
    std::vector<Pot> pots;
    Chips below = 0;
    Chips carried = 0;
    for (Chips level : levels) {
        Pot pot;
        pot.amount = carried;
        carried = 0;
        // With live totals of 100, 300 and 300 and a folded 50, the level 100 yields 100 + 100 +
        // 100 + 50 = 350 and the level 300 yields 200 + 200 = 400, open to the last two only.
        for (const auto& c : contributions) {
            pot.amount += std::clamp(c.amount, below, level) - below;
            if (!c.folded && c.amount >= level) pot.eligible.push_back(c.playerId);
        }
        pots.push_back(std::move(pot));
        below = level;
    }
    // Folded chips above the highest live contribution (an uncalled bet is returned before this,
    // so this only happens when every live player is all-in for less).
    Chips above = 0;
    for (const auto& c : contributions) above += std::max<Chips>(c.amount - below, 0);
    if (above > 0) {
        if (pots.empty()) throw std::logic_error("chips in the pot but no live player");
        pots.back().amount += above;
    }
    std::erase_if(pots, [](const Pot& pot) { return pot.amount == 0; });
    return pots;
}

std::map<int, Chips> AwardPots(const std::vector<Pot>& pots, const std::map<int, HandRank>& ranks,
                               const std::vector<int>& seatOrder) {
    std::map<int, Chips> shares;
    for (const auto& pot : pots) {
        std::vector<int> winners;
        if (pot.eligible.size() == 1) {
            winners = pot.eligible;
        } else {
            HandRank best = 0;
            for (int id : pot.eligible) best = std::max(best, ranks.at(id));
            for (int id : seatOrder)
                if (std::find(pot.eligible.begin(), pot.eligible.end(), id) != pot.eligible.end() &&
                    ranks.at(id) == best)
                    winners.push_back(id);
        }
        if (winners.empty()) throw std::logic_error("a pot without a winner");
        const Chips each = pot.amount / static_cast<Chips>(winners.size());
        // A pot of 101 for two winners gives 50 each and one odd chip, so the first in seat order
        // gets 51.
        Chips odd = pot.amount % static_cast<Chips>(winners.size());
        for (int id : winners) {
            shares[id] += each + (odd > 0 ? 1 : 0);
            if (odd > 0) --odd;
        }
    }
    return shares;
}

}  // namespace dealer

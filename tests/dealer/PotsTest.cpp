/*
 * Checks how the chips of a hand are split into pots and who is paid from them. Contributions,
 * each a player, his chips and whether he folded, go through BuildPots, and the pots then go to
 * AwardPots with the hand ranks and an order of seats. Both tests are tables of small cases with
 * sums that can be checked by hand.
 */
#include <gtest/gtest.h>

#include "tools/devserver/dealer/Pots.h"

using namespace dealer;

namespace {

struct PotCase {
    const char* name;
    std::vector<Contribution> contributions;
    // The main pot comes first, then the side pots by rising level; the comparison depends on this
    // order and on that of the players.
    std::vector<std::pair<Chips, std::vector<int>>> pots;  // amount, eligible
};

}  // namespace

TEST(Pots, ASidePotForEveryAllInLevel) {
    // With 50, 150, 400, 400 and a folded 30, the first level takes 50 from each live player and
    // the 30, or 230. The next takes 100 from three players, the last 250 from two. A folded 120
    // is split across levels: 50 goes into the first pot and 70 into the second, which makes 150 +
    // 150 + 70 = 370. Folded chips above the top live level stay in the last pot.
    const std::vector<PotCase> cases = {
        {"one level", {{1, 100}, {2, 100}, {3, 100}}, {{300, {1, 2, 3}}}},
        {"two all-ins", {{1, 100}, {2, 300}, {3, 300}}, {{300, {1, 2, 3}}, {400, {2, 3}}}},
        {"three all-ins and a fold",
         {{1, 50}, {2, 150}, {3, 400}, {4, 400}, {5, 30, true}},
         {{230, {1, 2, 3, 4}}, {300, {2, 3, 4}}, {500, {3, 4}}}},
        {"four all-ins of different sizes",
         {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 40}},
         {{50, {1, 2, 3, 4, 5}}, {40, {2, 3, 4, 5}}, {30, {3, 4, 5}}, {20, {4, 5}}}},
        {"a fold above the shortest all-in",
         {{1, 50}, {2, 200}, {3, 120, true}, {4, 200}},
         {{200, {1, 2, 4}}, {370, {2, 4}}}},
        {"folded chips above every live player",
         {{1, 50}, {2, 50}, {3, 80, true}},
         {{180, {1, 2}}}},
        {"everybody folded to one", {{1, 20, true}, {2, 40}, {3, 40, true}}, {{100, {2}}}},
    };
    for (const auto& c : cases) {
        const auto pots = BuildPots(c.contributions);
        // Stops before the loop indexes both lists by the same number.
        ASSERT_EQ(pots.size(), c.pots.size()) << c.name;
        Chips total = 0, put = 0;
        for (std::size_t i = 0; i < pots.size(); ++i) {
            EXPECT_EQ(pots[i].amount, c.pots[i].first) << c.name << " pot " << i;
            EXPECT_EQ(pots[i].eligible, c.pots[i].second) << c.name << " pot " << i;
            total += pots[i].amount;
        }
        for (const auto& contribution : c.contributions) put += contribution.amount;
        EXPECT_EQ(total, put) << c.name << ": no chip is lost or made";
    }
}

TEST(Pots, EachPotGoesToTheBestEligibleHandAndTheOddChipLeftOfTheButton) {
    struct AwardCase {
        const char* name;
        std::vector<Contribution> contributions;
        std::map<int, HandRank> ranks;
        std::vector<int> seatOrder;
        // A player who wins nothing has no entry, so a share of zero would fail the comparison.
        std::map<int, Chips> shares;
    };
    // The higher rank wins, and seatOrder decides who gets the odd chips. A pot of 201 for two
    // winners gives 100 each, and the one left over goes to player 3, first in the order. A pot of
    // 152 for three gives 50 each, and the two left over go to players 2 and 3.
    const std::vector<AwardCase> cases = {
        {"the short stack wins the main pot, the next best the side pot",
         {{1, 100}, {2, 300}, {3, 300}},
         {{1, 90}, {2, 50}, {3, 70}},
         {1, 2, 3},
         {{1, 300}, {3, 400}}},
        {"a split main pot with an odd chip goes first to the seat left of the button",
         {{1, 67}, {2, 67}, {3, 67}},
         {{1, 80}, {2, 10}, {3, 80}},
         {3, 1, 2},
         {{3, 101}, {1, 100}}},
        {"two odd chips over three winners",
         {{1, 50}, {2, 50}, {3, 50}, {4, 2, true}},
         {{1, 5}, {2, 5}, {3, 5}},
         {2, 3, 4, 1},
         {{2, 51}, {3, 51}, {1, 50}}},
        {"a side pot nobody else reached goes back to its only player",
         {{1, 100}, {2, 250}},
         {{1, 90}, {2, 10}},
         {1, 2},
         {{1, 200}, {2, 150}}},
        {"uncontested: no rank is looked at", {{1, 30, true}, {2, 60}}, {}, {1, 2}, {{2, 90}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AwardPots(BuildPots(c.contributions), c.ranks, c.seatOrder), c.shares) << c.name;
}

/*
 * Checks how ChipStack turns an amount into chips. One list of denominations is built on first use
 * and shared by the tests, and the positions Split returns are turned back into text so that cases
 * read as plain numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/ChipStack.h"

namespace {

const ChipStack::Denominations& Denominations() {
    static const ChipStack::Denominations denominations = ChipStack::BuildDenominations();
    return denominations;
}

std::vector<std::string> Chips(const std::string& amount) {
    std::vector<std::string> out;
    // Split gives positions, not values, so they are looked up in the same list it was given.
    for (int k : ChipStack::Split(Denominations(), Decimal::Parse(amount)))
        out.push_back(Denominations()[static_cast<std::size_t>(k)].ToString());
    return out;
}

TEST(ChipStack, DenominationsRunOneTwoFiveUpToFiveTimesTenToTheTwentyEighth) {
    const auto& d = Denominations();
    EXPECT_EQ(d[0].ToString(), "10");
    EXPECT_EQ(d[1].ToString(), "20");
    EXPECT_EQ(d[2].ToString(), "50");
    EXPECT_EQ(d[3].ToString(), "100");
    EXPECT_EQ(d[6].ToString(), "1000");
    // Three neighbours share a count of zeros: k = 7 gives leading[1] and 7 / 3 + 1 = 3 zeros, so
    // 2000.
    for (int k = 0; k < ChipStack::kDenominations; ++k) {
        const std::string leading[] = {"1", "2", "5"};
        const std::string expected =
            leading[k % 3] + std::string(static_cast<std::size_t>(k / 3 + 1), '0');
        EXPECT_EQ(d[static_cast<std::size_t>(k)].ToString(), expected) << k;
    }
    EXPECT_EQ(d[83].ToString(), "5" + std::string(28, '0'));
}

// A rest below 10 still takes a 10: 35 gives 20, then 10 out of 15, then a 10 for the last 5. Zero
// and negative amounts give a single 10.
TEST(ChipStack, AnAmountIsSplitIntoTheLargestChipsNotAboveTheRest) {
    struct Case {
        std::string amount;
        std::vector<std::string> chips;
    };
    const std::vector<Case> cases = {
        {"0", {"10"}},
        {"5", {"10"}},
        {"10", {"10"}},
        {"20", {"20"}},
        {"35", {"20", "10", "10"}},
        {"2750", {"2000", "500", "200", "50"}},
        {"12.5", {"10", "10"}},
        {"-40", {"10"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Chips(c.amount), c.chips) << c.amount;
}

TEST(ChipStack, AmountsAtTheTopOfTheRangeTakeTheTopChip) {
    const std::string top = "5" + std::string(28, '0');
    EXPECT_EQ(Chips(top), std::vector<std::string>{top});
    // The largest amount a decimal holds: one top chip and the rest split below it.
    const std::vector<std::string> chips = Chips("79228162514264337593543950335");
    ASSERT_FALSE(chips.empty());
    EXPECT_EQ(chips.front(), top);
    EXPECT_LT(chips.size(), 90u);
}

}  // namespace

// The buy-in window's amounts: its bounds for a sit-down and a rebuy, the slider and the step
// buttons, what the confirm sends, the step count's limit and the level cap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/BuyInRules.h"

namespace {

using buy_in::Bounds;

// Percents are written as text, so a tie such as 0.525 of 20 steps reaches the rules as 10.5 and
// not through a binary float that could fall to either side.
Decimal D(const char* text) {
    return Decimal::Parse(text);
}

TEST(BuyInRules, BoundsOfASitDownAndOfARebuy) {
    struct Case {
        const char* name;
        bool seated;
        const char* balance;
        const char* stack;
        const char* minRate;
        const char* maxRate;
    };
    // Room minimum 200, maximum 2,000, small bet 50.
    const std::vector<Case> cases = {
        {"balance below the maximum, off the step", false, "1230", "0", "200", "1200"},
        {"balance of exactly a step count", false, "1250", "0", "200", "1250"},
        {"balance at the maximum", false, "2000", "0", "200", "2000"},
        {"balance above the maximum", false, "50000", "0", "200", "2000"},
        {"balance below the minimum", false, "120", "0", "200", "100"},
        {"rebuy onto a stack of 700", true, "5000", "700", "50", "1300"},
        {"rebuy onto a stack off the step", true, "5000", "705", "50", "1250"},
        {"rebuy beyond the balance", true, "620", "700", "50", "600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A sit-down starts at the room minimum of 200, a rebuy at one step of 50. The top is the
        // balance or the maximum, less the stack for a rebuy, whichever is lower, cut down to
        // whole steps: a stack of 705 leaves 1,295, which gives 1,250.
        const Bounds bounds =
            c.seated ? buy_in::RebuyBounds(D(c.balance), D(c.stack), D("2000"), D("50"))
                     : buy_in::SitDownBounds(D(c.balance), D("200"), D("2000"), D("50"));
        EXPECT_EQ(bounds.minRate, D(c.minRate));
        // A balance of 120 gives a top of 100 under a minimum of 200, so code that uses these
        // bounds cannot count on maxRate being at least minRate.
        EXPECT_EQ(bounds.maxRate, D(c.maxRate));
    }
}

TEST(BuyInRules, TheSliderGivesWholeStepsRoundedHalfToEven) {
    // This range holds 20 steps of 50, and the rate is the minimum plus the rounded steps: 0.51
    // gives 10.2, so 200 + 10 × 50 = 700.
    const Bounds bounds{D("200"), D("1200")};
    struct Case {
        const char* percent;
        const char* rate;
    };
    const std::vector<Case> cases = {
        {"0", "200"},     {"1", "1200"}, {"0.51", "700"},  // 10.2 steps
        {"0.525", "700"},                                  // 10.5 steps: to the even 10
        {"0.575", "800"},                                  // 11.5 steps: to the even 12
        {"0.99", "1200"},                                  // 19.8 steps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(buy_in::RateAt(bounds, D("50"), D(c.percent)), D(c.rate));
    }
    // A minimum off the steps: 19.8 steps to the balance's whole steps round down at the top.
    const Bounds offGrid{D("210"), D("1200")};
    // Plain rounding would turn 19.8 into 20 steps and 1,210, over the maximum, so the count stops
    // at 19: 210 + 950. Half way is 9.9 steps, which still rounds up to 10.
    EXPECT_EQ(buy_in::RateAt(offGrid, D("50"), D("1")), D("1160"));
    EXPECT_EQ(buy_in::RateAt(offGrid, D("50"), D("0.5")), D("710"));
}

TEST(BuyInRules, StepButtonsStayWithinTheBoundsAndTheBalance) {
    const Bounds bounds{D("200"), D("1200")};
    struct Case {
        const char* name;
        const char* rate;
        const char* balance;
        int direction;
        const char* after;
    };
    // A step that would cross a bound is refused, not shortened: 1,151 + 50 is 1,201, so the rate
    // stays at 1,151.
    const std::vector<Case> cases = {
        {"plus", "700", "5000", 1, "750"},
        {"plus to the maximum", "1150", "5000", 1, "1200"},
        {"plus one chip too high", "1151", "5000", 1, "1151"},
        {"plus at the maximum", "1200", "5000", 1, "1200"},
        {"plus without a step of balance", "700", "49", 1, "700"},
        {"minus", "700", "5000", -1, "650"},
        {"minus to the minimum", "250", "5000", -1, "200"},
        {"minus at the minimum", "200", "5000", -1, "200"},
        {"zero counts as minus", "700", "5000", 0, "650"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(buy_in::StepRate(D(c.rate), bounds, D("50"), D(c.balance), c.direction),
                  D(c.after));
    }
    // 700 lies 500 into a range of 1,000. The -1 makes a missing position fail the comparison
    // instead of being read.
    EXPECT_FLOAT_EQ(buy_in::PositionOf(D("700"), bounds).value_or(-1), 0.5f);
    EXPECT_FALSE(buy_in::PositionOf(D("700"), Bounds{D("700"), D("700")}).has_value())
        << "an empty range has no position";
}

TEST(BuyInRules, WhatTheConfirmSends) {
    // Seated with 700 below a maximum of 2,000: 1,300 fits; a stack grown to 800 meanwhile
    // gets one chip below the gap.
    EXPECT_EQ(buy_in::RebuyAmount(D("1300"), D("700"), D("2000")), D("1300"));
    EXPECT_EQ(buy_in::RebuyAmount(D("1300"), D("800"), D("2000")), D("1199"));
    // The gap is 0 and 50 does not fit it, so one chip below the gap is -1.
    EXPECT_EQ(buy_in::RebuyAmount(D("50"), D("2000"), D("2000")), D("-1"))
        << "the window itself sends nothing of 0 or less";
    EXPECT_EQ(buy_in::SitDownAmount(D("1200"), D("1000")), D("1000"));
    EXPECT_EQ(buy_in::SitDownAmount(D("1200"), D("5000")), D("1200"));
}

TEST(BuyInRules, WithoutAStepTheAmountsHaveNoGrid) {
    // A step of 0 or less switches rounding off: 1,230 stays whole, and 0.51 of 1,000 gives 710
    // where a step of 50 gave 700. The plus button leaves the rate alone.
    for (const char* step : {"0", "-10"}) {
        SCOPED_TRACE(step);
        const Bounds sitDown = buy_in::SitDownBounds(D("1230"), D("200"), D("2000"), D(step));
        EXPECT_EQ(sitDown.maxRate, D("1230"));
        EXPECT_EQ(buy_in::RateAt(Bounds{D("200"), D("1200")}, D(step), D("0.51")), D("710"));
        EXPECT_EQ(buy_in::StepRate(D("700"), Bounds{D("200"), D("1200")}, D(step), D("5000"), 1),
                  D("700"));
    }
}

TEST(BuyInRules, StepCountsStopAtTheirLimit) {
    const Decimal limit(buy_in::kMaxSteps);
    EXPECT_EQ(buy_in::WholeSteps(limit, D("1")), limit);
    EXPECT_EQ(buy_in::WholeSteps(limit + D("1000"), D("1")), limit);
    // The range is 1,000 steps longer than the limit, so the slider's top gives the limit and not
    // maxRate. A range of exactly the limit still reaches its end.
    const Bounds wide{D("0"), limit + D("1000")};
    EXPECT_EQ(buy_in::RateAt(wide, D("1"), D("1")), limit);
    EXPECT_EQ(buy_in::RateAt(Bounds{D("0"), limit}, D("1"), D("1")), limit);
}

TEST(BuyInRules, TheLevelCapChecksItsIndex) {
    // The third value is maxBet, and a small bet equal to it passes: level 1 allows 10 but not 20.
    const std::vector<config::Levels::Level> levels = {
        {1, 0, 10, "one"}, {2, 100, 0, "two"}, {3, 500, 50, "three"}};
    struct Case {
        int level;
        const char* smallBet;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {1, "10", true},    {1, "20", false},                      // above the entry's maxBet
        {2, "5000", true},                                         // maxBet 0: no cap
        {3, "50", true},    {3, "100", false}, {0, "5000", true},  // no entry below level 1: no cap
        {-3, "5000", true},                                        // nor for a negative level
        {4, "5000", true},                                         // nor above the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " at " + c.smallBet);
        EXPECT_EQ(buy_in::LevelAllows(levels, c.level, D(c.smallBet)), c.allowed);
    }
    EXPECT_TRUE(buy_in::LevelAllows({}, 1, D("5000"))) << "an empty table caps nothing";
}

}  // namespace

// The take-a-seat check: the level's stake limit, the tournament's entry fee, the chips the room
// asks for, and the buy-in window it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BarFixture.h"
#include "core/config/ConfigurationData.h"
#include "table/TakeSeat.h"
#include "ui/PopupViewManager.h"

namespace {

using bartest::BarFixture;

// Levels count from one into this table, so level 2 is held to the second entry, 50. The first
// entry's 0 holds nobody back: the tests that play at level 1 get past the limit check.
config::Levels LevelTable() {
    config::Levels levels;
    for (std::int32_t maxBet : {0, 50, 200}) levels.levels.push_back({1, 0, maxBet, ""});
    return levels;
}

TEST(EntryFeeTest, OnlyAWholeNumberOfChipsInPlainDigitsIsAFee) {
    // The longest run of nines that is still a fee. The same run with one more digit is refused
    // below, so the number of digits is the limit.
    const std::string longest(take_seat::kMaxEntryFeeDigits, '9');
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"1000", "1000"},
        {"0", "0"},
        {longest, longest},
        {"", std::nullopt},
        {longest + "9", std::nullopt},
        {"-5", std::nullopt},
        {"12.5", std::nullopt},
        {"1e3", std::nullopt},
        {" 100", std::nullopt},
        {"100 chips", std::nullopt},
        {"null", std::nullopt},
    };
    // A sign, a point, an exponent, a space or a trailing word spoils the whole text; nothing is
    // read up to the bad character. A readable fee must also print back exactly as it was written.
    for (const auto& [text, fee] : cases) {
        const std::optional<Decimal> read = take_seat::EntryFee(text);
        // Compared as optional text, so a refused fee (no value) stays distinct from a fee of 0.
        EXPECT_EQ(read ? std::optional<std::string>(read->ToString()) : std::nullopt, fee)
            << "'" << text << "'";
    }
}

class TakeSeatTest : public BarFixture {
  protected:
    void SetUp() override {
        BarFixture::SetUp();
        auto configuration = std::make_shared<config::PokerConfiguration>();
        configuration->levels = std::make_shared<config::Levels>(LevelTable());
        ConfigurationData::Instance()->pokerConfiguration = configuration;
        Build();
        // A place other than -1, so that a test can tell a kept choice (4) from a cleared one
        // (-1).
        table->selectedPlace = 4;
    }
    void TearDown() override {
        // The configuration hangs on a shared instance, so it is dropped here and the level table
        // does not reach the next test.
        ConfigurationData::Instance()->pokerConfiguration.reset();
        BarFixture::TearDown();
    }

    void Player(int level, const Decimal& balance) {
        // The held user is copied and put back with two fields changed, so the rest of what the
        // fixture set stays.
        UserInfo me = *Holder().info;
        me.level = level;
        me.balance = balance;
        Holder().SetUserInfo(me);
    }

    bool Opened(const std::string& window) const {
        const auto& opened = PopupViewManager::Instance()->openedType;
        return std::find(opened.begin(), opened.end(), window) != opened.end();
    }
};

TEST_F(TakeSeatTest, AStakeAboveTheLevelsLimitIsRefusedWithTheExperienceMessage) {
    Player(2, 10000);
    // One over the limit of 50 for level 2. The cash table test plays the same level at exactly 50
    // and gets in.
    Holder().roomInfo->smallBet = 51;
    Tap(RoomButtonName::Play);
    Frame();
    EXPECT_EQ(chat, std::vector<std::string>{take_seat::kNoExperience});
    EXPECT_FALSE(Opened("SitIn"));
    EXPECT_EQ(table->selectedPlace, 4) << "a refused level chooses nothing";
}

TEST_F(TakeSeatTest, ALevelOutsideTheLevelTableHasNoLimit) {
    // The table covers levels 1 to 3, so these two lie just below and just past it. The stake of
    // 100000 is far over the highest limit there, 200.
    for (int level : {0, 4}) {
        Player(level, 1000000);
        Holder().roomInfo->smallBet = 100000;
        Tap(RoomButtonName::Play);
        EXPECT_TRUE(chat.empty()) << "level " << level;
        EXPECT_EQ(table->selectedPlace, -1);
    }
}

TEST_F(TakeSeatTest, ACashTableOpensTheBuyInWithChipsForTheMinimum) {
    // Exactly enough: the next test has 999 chips and is told it needs 1000.
    Player(2, 1000);
    Holder().roomInfo->smallBet = 50;
    Tap(RoomButtonName::Play);
    Frame();
    EXPECT_TRUE(chat.empty());
    EXPECT_TRUE(Opened("SitIn"));
    EXPECT_EQ(table->selectedPlace, -1);
}

TEST_F(TakeSeatTest, ACashTableAsksForTheMinimumBuyIn) {
    Player(1, 999);
    Tap(RoomButtonName::Play);
    EXPECT_EQ(chat, std::vector<std::string>{"Your chips balance is too low! Need 1000"});
    // Too few chips still clear the chosen place, unlike a refused level, which keeps it.
    EXPECT_EQ(table->selectedPlace, -1);
}

struct FeeCase {
    const char* payment;
    int balance;
    const char* message;  // "" when the tournament's buy-in opens
};

class TournamentSeatTest : public TakeSeatTest, public ::testing::WithParamInterface<FeeCase> {};

TEST_P(TournamentSeatTest, TheEntryFeeDecides) {
    const FeeCase& c = GetParam();
    // In this room the entry fee decides instead of the cash minimum: 500 chips are enough for a
    // fee of 500, though a cash table asks for 1000.
    application->currentRoom = CurrentRoom::SitnGo;
    Holder().roomInfo->payment = c.payment;
    Player(1, c.balance);
    Tap(RoomButtonName::Play);
    Frame();
    if (*c.message == '\0') {
        EXPECT_TRUE(chat.empty());
        EXPECT_TRUE(Opened("SitInSitnGo"));
    } else {
        EXPECT_EQ(chat, std::vector<std::string>{c.message});
        EXPECT_FALSE(Opened("SitInSitnGo"));
    }
}

// 500 against 499 marks the edge of the fee. The last three players hold 10000 chips, so only the
// unreadable fee can turn them away; the second of these is a 5 followed by two letters O.
INSTANTIATE_TEST_SUITE_P(Fees, TournamentSeatTest,
                         ::testing::Values(FeeCase{"500", 500, ""},
                                           FeeCase{"500", 499,
                                                   "Your chips balance is too low! Need 500"},
                                           FeeCase{"", 10000, take_seat::kNoEntryFee},
                                           FeeCase{"5OO", 10000, take_seat::kNoEntryFee},
                                           FeeCase{"-500", 10000, take_seat::kNoEntryFee}));

}  // namespace

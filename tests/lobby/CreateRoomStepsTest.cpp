// The create-room form's choices and texts: the three steppers at and past their ends, the bet
// label, and what the confirm refuses before anything is sent.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Helper.h"
#include "lobby/CreateRoomSteps.h"

namespace {

using lobby::ButtonDirection;
// The short names keep each row of the table below on one line.
constexpr ButtonDirection L = ButtonDirection::Left;
constexpr ButtonDirection R = ButtonDirection::Right;

TEST(CreateRoomStepsTest, EachStepperKeepsToItsRange) {
    struct Case {
        const char* what;
        // One signature serves all three steppers, so the table can hold them as plain function
        // pointers.
        int (*step)(int, ButtonDirection, std::size_t);
        int from;
        ButtonDirection direction;
        std::size_t count;
        int expected;
    };
    // StepSeats takes no count because its range is fixed at two to nine. The lambda drops the
    // argument, and it converts to the pointer type only as long as it captures nothing.
    const auto seats = [](int n, ButtonDirection d, std::size_t) { return lobby::StepSeats(n, d); };
    // Bets stop at both ends of the list they are given, so index 4 stays put with five bets but
    // moves to 5 with eight. Speeds wrap around, and an empty list has to give 0 for both, as
    // there is no last entry to stop at or wrap to.
    const Case cases[] = {
        {"bet up", lobby::StepBet, 0, R, 5, 1},
        {"bet up to the fifth", lobby::StepBet, 3, R, 5, 4},
        {"bet past the fifth", lobby::StepBet, 4, R, 5, 4},
        {"bet bounds from the list", lobby::StepBet, 4, R, 8, 5},
        {"bet past the last of eight", lobby::StepBet, 7, R, 8, 7},
        {"bet down", lobby::StepBet, 2, L, 5, 1},
        {"bet below the first", lobby::StepBet, 0, L, 5, 0},
        {"bet with no list", lobby::StepBet, 0, R, 0, 0},
        {"seats up", seats, 5, R, 0, 6},
        {"seats past nine", seats, 9, R, 0, 9},
        {"seats down", seats, 3, L, 0, 2},
        {"seats below two", seats, 2, L, 0, 2},
        {"speed up", lobby::StepSpeed, 0, R, 3, 1},
        {"speed left of the first is the last", lobby::StepSpeed, 0, L, 3, 2},
        {"speed right of the last is the first", lobby::StepSpeed, 2, R, 3, 0},
        {"speed of one wraps to itself", lobby::StepSpeed, 0, R, 1, 0},
        {"speed with no list", lobby::StepSpeed, 0, L, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.step(c.from, c.direction, c.count), c.expected) << c.what;
}

TEST(CreateRoomStepsTest, FourRightsReachTheFifthBetAndAFifthChangesNothing) {
    int index = 0;
    // The result is 4 only if kBetChoices is five; a larger count would let the fifth press reach
    // 5.
    for (int press = 0; press < 5; ++press) index = lobby::StepBet(index, R, lobby::kBetChoices);
    EXPECT_EQ(index, 4);
}

TEST(CreateRoomStepsTest, TheBetLabelIsTheBlindsAndTheShortBuyInRange) {
    Helper formatter;
    // Each key stands for one more factor of a thousand, starting with none: 2000 becomes 2K and
    // 1500000 becomes 1,5M.
    formatter.convertDataKeys = {"", "K", "M", "B"};
    const struct {
        const char* bet;
        const char* expected;
    } cases[] = {
        {"10", "5/10 - 100/2K"},          {"5", "2.5/5 - 50/1K"},
        {"0.5", "0.25/0.5 - 5/100"},      {"1", "0.5/1 - 10/200"},
        {"25", "12.5/25 - 250/5K"},       {"1000", "500/1000 - 10K/200K"},
        {"7500", "3750/7500 - 75K/1,5M"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lobby::CalculateBetsText(Decimal::Parse(c.bet), formatter), c.expected) << c.bet;
}

TEST(CreateRoomStepsTest, TheConfirmRefusesAnEmptyNameFirstThenAPasswordWithASpace) {
    // The refusal is compared character for character, line break included.
    const std::string spaces =
        "Please enter a valid Password \n (Password sould not contain spaces)";
    const struct {
        const char* name;
        const char* password;
        // No value means the confirm may go ahead. A space is refused anywhere in the password but
        // allowed in the name, and an empty password passes.
        std::optional<std::string> refusal;
    } cases[] = {
        {"", "with space", "Room name is empty!"},
        {"", "", "Room name is empty!"},
        {"Friends", "with space", spaces},
        {"Friends", " leading", spaces},
        {"Friends", "trailing ", spaces},
        {"Friends", "secret", std::nullopt},
        {"Friends", "", std::nullopt},
        {"Two words", "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lobby::CreateRoomRefusal(c.name, c.password), c.refusal)
            << "'" << c.name << "' '" << c.password << "'";
}

}  // namespace

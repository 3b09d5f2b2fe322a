#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "data/Decimal.h"

class Helper;

namespace lobby {

// The side of a step button of the create-room form.
enum class ButtonDirection : std::int32_t { Left = 0, Right = 1 };

// The seat counts a new room may have.
inline constexpr int kFewestSeats = 2;
inline constexpr int kMostSeats = 9;
// The bets the form's bet choice is laid out for; with fewer configured, the choice is fixed.
inline constexpr std::size_t kBetChoices = 5;

// The bet index one step on: from 0 to the last of `count` configured bets, no wrap.
int StepBet(int index, ButtonDirection direction, std::size_t count);
// The seat count one step on, from kFewestSeats to kMostSeats, no wrap.
int StepSeats(int seats, ButtonDirection direction);
// The speed index one step on over `count` configured speeds, wrapping at both ends.
int StepSpeed(int index, ButtonDirection direction, std::size_t count);

// The bet label of a room whose big blind is `bet`: "small/big - least buy-in/most buy-in", the
// blinds as plain decimals, the buy-ins (10 and 200 big blinds) in the short money form.
std::string CalculateBetsText(const Decimal& bet, const Helper& formatter);

// Why a room of that name and password cannot be asked for (the message to show), or none.
std::optional<std::string> CreateRoomRefusal(const std::string& roomName,
                                             const std::string& password);

}  // namespace lobby

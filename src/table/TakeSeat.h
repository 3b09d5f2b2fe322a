#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/Decimal.h"

class TableContext;

// The check of a tap on a take-a-seat button (the bar's Play, the action panel's Play Now): the
// level's stake limit (buy_in::LevelAllows), then the chips the room asks for, then the buy-in
// window.
namespace take_seat {

// The longest entry fee text read: more digits than an int64 holds is no fee of this game.
inline constexpr std::size_t kMaxEntryFeeDigits = 18;

inline constexpr const char* kNoExperience = "You don't have enough experience to play this game";
inline constexpr const char* kTooLow = "Your chips balance is too low! Need ";
inline constexpr const char* kNoEntryFee = "The entry fee of this table cannot be read";

// A tournament's entry fee, from the room's payment text: a whole number of chips written in
// plain digits, at most kMaxEntryFeeDigits of them; none for anything else (empty included).
std::optional<Decimal> EntryFee(std::string_view payment);

// The message that the player's chips fall short of `need`.
void ShowTooLow(const TableContext& context, const Decimal& need);

// The whole check against the player and room held now: a refusal shows its message popup;
// otherwise the buy-in window opens (the tournament one in a Sit'n'Go or Spin'n'Go room) and no
// particular seat is chosen.
void TakeSeat(const TableContext& context);

}  // namespace take_seat

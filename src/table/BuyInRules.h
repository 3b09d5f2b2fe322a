#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "core/config/PokerConfiguration.h"
#include "data/Decimal.h"

// The amounts of the buy-in window: its bounds, the amount under the slider and the step
// buttons, and what the confirm sends. A step (the table's small bet) of 0 or less is no grid:
// amounts are then taken as they come instead of in whole steps.
namespace buy_in {

// The most whole steps an amount is counted in; a range of more steps is counted as this many.
inline constexpr std::int64_t kMaxSteps = std::numeric_limits<std::int32_t>::max();

struct Bounds {
    Decimal minRate;
    Decimal maxRate;
};

// The whole steps in value (towards zero), times the step; value itself without a grid.
Decimal WholeSteps(const Decimal& value, const Decimal& step);

// Not seated yet: from the room's minimum to its maximum, or to the balance in whole steps when
// the balance is below the maximum.
Bounds SitDownBounds(const Decimal& balance, const Decimal& minBuyIn, const Decimal& maxBuyIn,
                     const Decimal& step);
// Seated (a rebuy): from one step to what fills the stack up to the maximum buy-in, in whole
// steps, and no more than the balance in whole steps.
Bounds RebuyBounds(const Decimal& balance, const Decimal& stack, const Decimal& maxBuyIn,
                   const Decimal& step);

// The amount at a slider position (0 to 1): the minimum plus the nearest whole number of steps
// (halves to the even one), one step fewer where that would pass the maximum.
Decimal RateAt(const Bounds& bounds, const Decimal& step, const Decimal& percent);

// A step button: direction 0 or below takes one step off while that stays at or above the
// minimum; above 0 adds one while that stays at or below the maximum and the balance covers a
// step. Otherwise the amount stays.
Decimal StepRate(const Decimal& rate, const Bounds& bounds, const Decimal& step,
                 const Decimal& balance, int direction);

// The slider position of an amount; none when the range is empty.
std::optional<float> PositionOf(const Decimal& rate, const Bounds& bounds);

// What a rebuy sends: the amount, or one chip below what fills the stack to the maximum when
// the amount would take the stack above it.
Decimal RebuyAmount(const Decimal& rate, const Decimal& stack, const Decimal& maxBuyIn);
// What a sit-down sends: the amount, at most the balance.
Decimal SitDownAmount(const Decimal& rate, const Decimal& balance);

// The level cap: a player of that level may sit at a table of that small bet. A level with no
// entry in the list (0, or above the list) has no cap, as has an entry whose maxBet is 0.
bool LevelAllows(const std::vector<config::Levels::Level>& levels, int level,
                 const Decimal& smallBet);

}  // namespace buy_in

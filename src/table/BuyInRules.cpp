/*
 * Computes buy-in amounts as pure functions on decimals, with no state between calls. The bounds
 * come first, from the balance, the stack and the room's limits; a slider position or a step
 * button then turns them into an amount, and the last functions fit that amount to what may be
 * sent.
 */
#include "table/BuyInRules.h"

namespace buy_in {

namespace {

bool HasGrid(const Decimal& step) {
    return step > Decimal(0);
}

// A count of whole steps kept within 0..kMaxSteps.
Decimal CountWithinLimit(const Decimal& count) {
    if (count < Decimal(0)) return Decimal(0);
    if (count > Decimal(kMaxSteps)) return Decimal(kMaxSteps);
    return count;
}

}  // namespace

Decimal WholeSteps(const Decimal& value, const Decimal& step) {
    if (!HasGrid(step)) return value;
    // With a value of 1230 and a step of 50 the quotient 24.6 becomes 24, giving 1200.
    const Decimal count = (value / step).Truncate();
    if (count > Decimal(kMaxSteps)) return Decimal(kMaxSteps) * step;
    return count * step;
}

Bounds SitDownBounds(const Decimal& balance, const Decimal& minBuyIn, const Decimal& maxBuyIn,
                     const Decimal& step) {
    const Decimal maxRate = balance >= maxBuyIn ? maxBuyIn : WholeSteps(balance, step);
    return {minBuyIn, maxRate};
}

Bounds RebuyBounds(const Decimal& balance, const Decimal& stack, const Decimal& maxBuyIn,
                   const Decimal& step) {
    // The room left in the stack is rounded first, then the balance if it is smaller. With maximum
    // 1000, stack 730, step 50 and balance 180, 270 becomes 250, which exceeds 180, so the result
    // is 150.
    Decimal maxRate = WholeSteps(maxBuyIn - stack, step);
    if (maxRate > balance) maxRate = WholeSteps(balance, step);
    return {step, maxRate};
}

Decimal RateAt(const Bounds& bounds, const Decimal& step, const Decimal& percent) {
    const Decimal range = bounds.maxRate - bounds.minRate;
    if (!HasGrid(step)) return bounds.minRate + range * percent;
    const Decimal steps = CountWithinLimit((range * percent / step).Round(0));
    // A range that is no whole number of steps rounds down at its top: never past the maximum,
    // which the balance covers.
    const Decimal rate = bounds.minRate + steps * step;
    // With bounds 100 to 250 and step 40, the top position gives 3.75 steps, rounded to 4; 260
    // passes 250, so 220 is returned.
    if (rate > bounds.maxRate && steps > Decimal(0)) return rate - step;
    return rate;
}

Decimal StepRate(const Decimal& rate, const Bounds& bounds, const Decimal& step,
                 const Decimal& balance, int direction) {
    if (!HasGrid(step)) return rate;
    // A step that would cross a bound is refused, not shortened: at 120 with minimum 100 and step
    // 50, the amount stays 120.
    if (direction <= 0) return rate >= bounds.minRate + step ? rate - step : rate;
    return rate <= bounds.maxRate - step && balance >= step ? rate + step : rate;
}

std::optional<float> PositionOf(const Decimal& rate, const Bounds& bounds) {
    const Decimal range = bounds.maxRate - bounds.minRate;
    // Equal bounds would make the division below divide by zero.
    if (range.IsZero()) return std::nullopt;
    return static_cast<float>(((rate - bounds.minRate) / range).ToDouble());
}

Decimal RebuyAmount(const Decimal& rate, const Decimal& stack, const Decimal& maxBuyIn) {
    if (stack + rate > maxBuyIn) return maxBuyIn - stack - Decimal(1);
    return rate;
}

Decimal SitDownAmount(const Decimal& rate, const Decimal& balance) {
    return rate > balance ? balance : rate;
}

bool LevelAllows(const std::vector<config::Levels::Level>& levels, int level,
                 const Decimal& smallBet) {
    return config::Levels::AllowsStake(levels, level, smallBet);
}

}  // namespace buy_in

#pragma once

#include <array>
#include <vector>

#include "data/Decimal.h"

// The chip denominations and how an amount is split into chips.
namespace ChipStack {

constexpr int kDenominations = 84;
using Denominations = std::array<Decimal, kDenominations>;

// 10, 20, 50, 100, 200, 500, ... up to 5·10^28: denomination k is 1, 2 or 5 (k mod 3 = 0, 1, 2)
// times 10^(k div 3 + 1).
Denominations BuildDenominations();

// The chips of an amount, largest first, as denomination indexes: the largest denomination not
// above the rest, repeated while something is left; at least one chip (an amount of 10 or less,
// 0 included, is one chip of 10; the last rest below 10 also takes a chip of 10).
std::vector<int> Split(const Denominations& denominations, const Decimal& amount);

}  // namespace ChipStack

#include "table/ChipStack.h"

#include <string>

namespace ChipStack {

Denominations BuildDenominations() {
    // Each is the one before times 2, 2.5, 2, ... from the second on: 1, 2 or 5 followed by
    // k div 3 + 1 zeros. Written out rather than multiplied, since the top ones sit near the
    // largest decimal and 2·10^28 × 5 would not fit on the way to 5·10^28.
    Denominations out;
    constexpr char kLeading[] = {'1', '2', '5'};
    for (int k = 0; k < kDenominations; ++k) {
        std::string digits(1, kLeading[k % 3]);
        digits.append(static_cast<std::size_t>(k / 3 + 1), '0');
        out[static_cast<std::size_t>(k)] = Decimal::Parse(digits);
    }
    return out;
}

std::vector<int> Split(const Denominations& denominations, const Decimal& amount) {
    std::vector<int> chips;
    Decimal rest = amount;
    while (true) {
        int chip = kDenominations - 1;
        for (int k = 0; k < kDenominations; ++k) {
            if (denominations[static_cast<std::size_t>(k)] > rest) {
                chip = k == 0 ? 0 : k - 1;
                break;
            }
        }
        chips.push_back(chip);
        const Decimal left = rest - denominations[static_cast<std::size_t>(chip)];
        if (left <= Decimal(0)) break;
        rest = left;
    }
    return chips;
}

}  // namespace ChipStack

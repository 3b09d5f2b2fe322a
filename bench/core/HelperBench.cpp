// The chip formatters run for every amount drawn: seat stacks, pots, lists of players.
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "core/Helper.h"

namespace {

// Times three calls of Helper::ConvertMoney: two that take text and a display mode, and one that
// takes a Decimal. Each run builds its own Helper with convertDataKeys filled before timing
// starts, then cycles through amounts of one to twelve digits. The mask of 7 on the index relies
// on the table having eight entries.
constexpr std::array<std::string_view, 8> kAmounts = {
    "0", "999", "1050", "1234567", "1250000", "1500000000", "250000", "123456789012"};

Helper MakeHelper() {
    Helper helper;
    helper.convertDataKeys = *Helper::BuildConvertDataKeys("/K/M/B");
    return helper;
}

void ModeFormatterFloat(benchmark::State& state) {
    const Helper helper = MakeHelper();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            helper.ConvertMoney(kAmounts[i++ & 7], MoneyDisplayMode::MODE_FLOAT, 0));
    }
}
BENCHMARK(ModeFormatterFloat);

void ModeFormatterShortCut(benchmark::State& state) {
    const Helper helper = MakeHelper();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            helper.ConvertMoney(kAmounts[i++ & 7], MoneyDisplayMode::MODE_SHORT_CUT, 1));
    }
}
BENCHMARK(ModeFormatterShortCut);

void LimitFormatterDecimal(benchmark::State& state) {
    const Helper helper = MakeHelper();
    std::array<Decimal, 8> amounts;
    // Parsed ahead of the loop, so that only the conversion from a ready Decimal is timed.
    for (std::size_t i = 0; i < amounts.size(); ++i) amounts[i] = Decimal::Parse(kAmounts[i]);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(helper.ConvertMoney(amounts[i++ & 7], 0, false));
    }
}
BENCHMARK(LimitFormatterDecimal);

}  // namespace

// Decimal against plain 64-bit integers for the operations every drawn amount goes through.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "data/Decimal.h"

namespace {

// Times parsing, adding, multiplying and writing amounts as Decimal, with the same step on
// std::int64_t beside each. Both sides draw on eight fixed texts, and the arithmetic and writing
// runs convert them before the timed loop, so parsing counts only where it is the thing measured.
// Masking the index with 7 wraps it around the tables, which works only while they hold eight
// entries.
constexpr std::array<std::string_view, 8> kAmountTexts = {
    "1250.50", "1500", "0.5", "123456.78", "-25.25", "1000000", "99.99", "250000.00"};
// The amounts above with the point dropped, not brought to one scale: "1250.50" becomes 125050 but
// "1500" stays 1500. The two sides' results therefore differ as values.
constexpr std::array<std::string_view, 8> kIntegerTexts = {"125050", "1500",    "5",    "12345678",
                                                           "-2525",  "1000000", "9999", "25000000"};

std::array<Decimal, 8> Amounts() {
    std::array<Decimal, 8> amounts;
    for (std::size_t i = 0; i < amounts.size(); ++i) amounts[i] = Decimal::Parse(kAmountTexts[i]);
    return amounts;
}

std::array<std::int64_t, 8> Integers() {
    std::array<std::int64_t, 8> integers{};
    for (std::size_t i = 0; i < integers.size(); ++i) {
        // from_chars leaves its target untouched on failure, so an unreadable text would count as
        // 0.
        std::from_chars(kIntegerTexts[i].data(), kIntegerTexts[i].data() + kIntegerTexts[i].size(),
                        integers[i]);
    }
    return integers;
}

void DecimalParse(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Decimal::TryParse(kAmountTexts[i++ & 7]));
    }
}
BENCHMARK(DecimalParse);

void Int64Parse(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string_view text = kIntegerTexts[i++ & 7];
        std::int64_t value = 0;
        benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(Int64Parse);

void DecimalAdd(benchmark::State& state) {
    const auto amounts = Amounts();
    std::size_t i = 0;
    for (auto _ : state) {
        // Pairs each amount with a different one, wrapping at the end: i = 6 adds entries 6 and 1.
        benchmark::DoNotOptimize(amounts[i & 7] + amounts[(i + 3) & 7]);
        ++i;
    }
}
BENCHMARK(DecimalAdd);

void Int64Add(benchmark::State& state) {
    auto integers = Integers();
    std::size_t i = 0;
    for (auto _ : state) {
        // Makes the compiler assume the array may have changed, so the operands are loaded on each
        // pass instead of the sums being worked out ahead.
        benchmark::DoNotOptimize(integers);
        benchmark::DoNotOptimize(integers[i & 7] + integers[(i + 3) & 7]);
        ++i;
    }
}
BENCHMARK(Int64Add);

void DecimalMultiply(benchmark::State& state) {
    const auto amounts = Amounts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(amounts[i & 7] * amounts[(i + 3) & 7]);
        ++i;
    }
}
BENCHMARK(DecimalMultiply);

void Int64Multiply(benchmark::State& state) {
    auto integers = Integers();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(integers);
        // No pair overflows: the largest product is 125050 * 12345678, about 1.5 trillion.
        benchmark::DoNotOptimize(integers[i & 7] * integers[(i + 3) & 7]);
        ++i;
    }
}
BENCHMARK(Int64Multiply);

void DecimalWrite(benchmark::State& state) {
    const auto amounts = Amounts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(amounts[i++ & 7].ToString());
    }
}
BENCHMARK(DecimalWrite);

void Int64Write(benchmark::State& state) {
    const auto integers = Integers();
    std::size_t i = 0;
    // The longest std::int64_t takes 20 characters with its sign, and to_chars adds no terminator.
    char buffer[24];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, integers[i++ & 7]));
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(Int64Write);

}  // namespace

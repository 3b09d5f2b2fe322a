// The hand evaluator's speed: random seven-card hands, and the enumeration of every seven-card
// hand with the count of each category (printed, to compare with the combinatorial figures).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <random>
#include <vector>

#include "tools/devserver/dealer/HandEvaluator.h"

namespace {

using dealer::CardMask;

// The fixed seed gives the same hands on every run, so timings can be compared. Cards are drawn
// with repetition, but a card already in the hand leaves the bit count unchanged, so the inner
// loop goes on until seven different ones are set.
std::vector<CardMask> RandomSevenCardHands(std::size_t count) {
    std::mt19937_64 random(7);
    std::vector<CardMask> hands;
    hands.reserve(count);
    while (hands.size() < count) {
        CardMask hand = 0;
        while (std::popcount(hand) < 7)
            hand |= dealer::Bit(dealer::CardAt(static_cast<int>(random() % 52)));
        hands.push_back(hand);
    }
    return hands;
}

void BM_EvaluateSevenCards(benchmark::State& state) {
    const auto hands = RandomSevenCardHands(1 << 16);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dealer::Evaluate(hands[i]));
        // Wraps without a division, which needs a power of two: with 65536 hands, index 65535 is
        // followed by 65536 & 65535 = 0.
        i = (i + 1) & (hands.size() - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateSevenCards);

// The indices rise strictly from a to g, so each set of seven cards is met once, whatever its
// order: 133,784,560 hands. Each level keeps the mask of the cards chosen so far, which leaves one
// OR and one evaluation for the innermost loop.
void BM_EnumerateAllSevenCardHands(benchmark::State& state) {
    std::array<std::uint64_t, dealer::kCategories> counts{};
    for (auto _ : state) {
        // Cleared on each pass, so the printed table describes a single enumeration.
        counts = {};
        std::array<CardMask, 52> bit{};
        for (int i = 0; i < 52; ++i)
            bit[static_cast<std::size_t>(i)] = dealer::Bit(dealer::CardAt(i));
        for (int a = 0; a < 52; ++a)
            for (int b = a + 1; b < 52; ++b) {
                const CardMask ab = bit[a] | bit[b];
                for (int c = b + 1; c < 52; ++c) {
                    const CardMask abc = ab | bit[c];
                    for (int d = c + 1; d < 52; ++d) {
                        const CardMask abcd = abc | bit[d];
                        for (int e = d + 1; e < 52; ++e) {
                            const CardMask abcde = abcd | bit[e];
                            for (int f = e + 1; f < 52; ++f) {
                                const CardMask abcdef = abcde | bit[f];
                                for (int g = f + 1; g < 52; ++g)
                                    ++counts[static_cast<std::size_t>(
                                        dealer::CategoryOf(dealer::Evaluate(abcdef | bit[g])))];
                            }
                        }
                    }
                }
            }
        benchmark::DoNotOptimize(counts);
    }
    std::uint64_t total = 0;
    for (int c = dealer::kCategories - 1; c >= 0; --c) {
        std::printf("%-16s %10llu\n",
                    std::string(dealer::CategoryName(static_cast<dealer::Category>(c))).c_str(),
                    static_cast<unsigned long long>(counts[static_cast<std::size_t>(c)]));
        total += counts[static_cast<std::size_t>(c)];
    }
    // The sum over the categories, which a full enumeration brings to 133784560.
    std::printf("%-16s %10llu\n", "all", static_cast<unsigned long long>(total));
    state.SetItemsProcessed(static_cast<std::int64_t>(total) * state.iterations());
}
// The fixed single iteration keeps the library from calling the function again to settle on a
// count, which would repeat the long enumeration and print the table each time.
BENCHMARK(BM_EnumerateAllSevenCardHands)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

/*
 * Chooses a computer player's move by scoring its cards from 0 to 1 and combining that score with
 * one random roll. The score picks a strong, middling or weak branch, and each branch tries the
 * moves the view allows in order of preference, falling back to a check or, failing that, a fold.
 */
#include "tools/devserver/dealer/Bot.h"

#include <algorithm>

#include "tools/devserver/dealer/HandEvaluator.h"
#include "tools/devserver/dealer/Table.h"

namespace dealer {
namespace {

// Keeps the top 53 bits, as many as a double holds exactly, so the result lies in [0, 1) and never
// rounds up to 1.
double Uniform(std::mt19937_64& random) {
    return static_cast<double>(random() >> 11) / static_cast<double>(1ull << 53);
}

double PreflopStrength(const std::vector<Card>& hole) {
    // High cards, pairs and suited or connected cards count; Omaha's four cards are averaged
    // over their pairs.
    double best = 0;
    for (std::size_t i = 0; i < hole.size(); ++i)
        for (std::size_t j = i + 1; j < hole.size(); ++j) {
            const int high = std::max(hole[i].rank, hole[j].rank);
            const int low = std::min(hole[i].rank, hole[j].rank);
            double score = (high + low) / 24.0 * 0.6;
            if (high == low) score += 0.35 + high / 12.0 * 0.1;
            if (hole[i].suit == hole[j].suit) score += 0.06;
            if (high - low == 1) score += 0.04;
            // The highest-scoring pair decides. Two cards of rank 12 score 0.6 + 0.35 + 0.1 =
            // 1.05, which the return caps at 1.
            best = std::max(best, score);
        }
    return std::min(best, 1.0);
}

}  // namespace

double HandStrength(const BotView& view) {
    if (view.board.size() < 3) return PreflopStrength(view.hole);
    const BestHand best =
        view.variant == Variant::Omaha ? BestOmaha(view.hole, view.board) : BestOf([&] {
            auto cards = view.hole;
            cards.insert(cards.end(), view.board.begin(), view.board.end());
            return cards;
        }());
    // Indexed by hand category, so the entries must keep the order of that enum.
    static constexpr double kByCategory[kCategories] = {0.15, 0.45, 0.65, 0.75, 0.82,
                                                        0.86, 0.93, 0.98, 1.0};
    return kByCategory[static_cast<int>(CategoryOf(best.rank))];
}

BotMove DecideBotMove(const BotView& view, std::mt19937_64& random) {
    const double strength = HandStrength(view);
    // One roll serves every test below, so for a strong hand 0.7 or more rules out both the raise
    // and the first all-in.
    const double roll = Uniform(random);
    const auto passive = [&]() -> BotMove {
        if (view.check) return {Action::Check, 0};
        return {Action::Fold, 0};
    };
    // All-in-or-fold tables offer nothing else.
    if (!view.check && !view.call && !view.bet && !view.raise) {
        if (view.allIn && (strength >= 0.55 || roll < 0.1)) return {Action::AllIn, 0};
        return {Action::Fold, 0};
    }
    if (strength >= 0.75) {
        const Chips size = view.bigBlind * static_cast<Chips>(2 + random() % 3);
        const Chips raise = std::max(view.minRaise, size);
        if (view.raise && roll < 0.7 && view.toCall + raise < view.stack)
            return {Action::Raise, raise};
        if (view.allIn && roll < 0.7 && strength >= 0.9) return {Action::AllIn, 0};
        // Half the pot, but at least the big blind and short of the whole stack: pot 100, big
        // blind 10 and stack 30 give 29.
        if (view.bet)
            return {Action::Bet, std::min(std::max(view.bigBlind, view.pot / 2), view.stack - 1)};
        if (view.call) return {Action::Call, 0};
        if (view.allIn && strength >= 0.9) return {Action::AllIn, 0};
        return passive();
    }
    if (strength >= 0.4) {
        if (view.call && (view.toCall <= std::max(view.pot / 2, view.bigBlind * 3) || roll < 0.3))
            return {Action::Call, 0};
        if (view.bet && roll < 0.3) return {Action::Bet, view.bigBlind};
        return passive();
    }
    if (view.bet && roll < 0.08) return {Action::Bet, view.bigBlind};
    if (view.call && view.toCall <= view.bigBlind && roll < 0.5) return {Action::Call, 0};
    return passive();
}

}  // namespace dealer

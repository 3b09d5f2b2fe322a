/*
 * Ranks poker hands and describes them in words. Evaluate splits a card mask into one 13-bit rank
 * set per suit, finds the category with bit operations and packs it with the deciding ranks into
 * one integer, so that a larger number is a better hand. BestOf and BestOmaha try the allowed
 * five-card choices through Evaluate and keep the best one with its cards. Describe unpacks the
 * same integer, so it depends on which ranks Evaluate puts into which field.
 */
#include "tools/devserver/dealer/HandEvaluator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>

namespace dealer {
namespace {

// The category lies above bit 26, the primary ranks in bits 13 to 25 and the secondary ranks in
// bits 0 to 12. Each rank field is exactly 13 bits wide, so neighbouring fields cannot overlap.
constexpr std::uint32_t kRankBits = 0x1FFF;
constexpr int kCategoryShift = 26;
constexpr int kPrimaryShift = 13;

// Bits set in every 13-bit rank set; a table keeps the count fast on any x86-64 (the POPCNT
// instruction is not part of the base instruction set the build targets).
constexpr std::array<std::uint8_t, 1 << kRanks> kBitCounts = [] {
    std::array<std::uint8_t, 1 << kRanks> counts{};
    // Halving i drops its lowest bit, whose count is added back: for binary 1011 the entry for 101
    // gives 2, plus 1 makes 3. The loop must run upwards because it reads smaller entries.
    for (std::size_t i = 1; i < counts.size(); ++i)
        counts[i] = static_cast<std::uint8_t>(counts[i >> 1] + (i & 1));
    return counts;
}();

inline int Count(std::uint32_t ranks) {
    return kBitCounts[ranks];
}

// The set must not be empty, as __builtin_clz is undefined for 0.
inline int Highest(std::uint32_t ranks) {
    return 31 - __builtin_clz(ranks);
}

// The `keep` highest ranks of the set.
inline std::uint32_t Top(std::uint32_t ranks, int keep) {
    while (Count(ranks) > keep) ranks &= ranks - 1;
    // Each pass above clears the lowest set bit; a set that has no more than `keep` ranks comes
    // back unchanged.
    return ranks;
}

// The highest rank that ends five consecutive ranks (the ace also counts below the two), or -1.
inline int StraightTop(std::uint32_t ranks) {
    // Shifting by one frees bit 0 for the ace, so rank r sits at bit r + 1.
    const std::uint32_t low = (ranks << 1) | ((ranks >> 12) & 1);
    // A bit survives where five consecutive bits start. For ace to five that is bit 0, and 0 + 3
    // gives rank 3, the FIVE; for ten to ace it is bit 9, which gives 12, the ACE.
    const std::uint32_t runs = low & (low >> 1) & (low >> 2) & (low >> 3) & (low >> 4);
    return runs ? Highest(runs) + 3 : -1;
}

// Comparing two results as integers compares category first, then primary, then secondary ranks.
inline HandRank Make(Category category, std::uint32_t primary, std::uint32_t secondary) {
    return (static_cast<HandRank>(category) << kCategoryShift) | (primary << kPrimaryShift) |
           secondary;
}

std::string Plural(std::uint32_t rankBit) {
    return std::string(RankPlural(Highest(rankBit)));
}

// The five cards in the order a player reads them: the largest group first (the trips of a full
// house, the pairs of two pair), then by rank, high to low.
std::vector<Card> Ordered(std::vector<Card> five) {
    std::array<int, kRanks> count{};
    for (Card c : five) ++count[c.rank];
    // K K 7 7 7 becomes 7 7 7 K K; cards of equal rank keep the order they came in.
    std::stable_sort(five.begin(), five.end(), [&](Card a, Card b) {
        if (count[a.rank] != count[b.rank]) return count[a.rank] > count[b.rank];
        return a.rank > b.rank;
    });
    return five;
}

}  // namespace

HandRank Evaluate(CardMask cards) {
    // Each suit fills 16 bits of the mask, of which the lower 13 are ranks.
    const auto s0 = static_cast<std::uint32_t>(cards) & kRankBits;
    const auto s1 = static_cast<std::uint32_t>(cards >> 16) & kRankBits;
    const auto s2 = static_cast<std::uint32_t>(cards >> 32) & kRankBits;
    const auto s3 = static_cast<std::uint32_t>(cards >> 48) & kRankBits;

    // With at most seven cards a flush leaves too few cards for a full house or four of a kind.
    std::uint32_t flush = 0;
    if (Count(s0) >= 5)
        flush = s0;
    else if (Count(s1) >= 5)
        flush = s1;
    else if (Count(s2) >= 5)
        flush = s2;
    else if (Count(s3) >= 5)
        flush = s3;
    if (flush) {
        // Looks at the flush suit alone: a straight that needs a card of another suit leaves the
        // hand a plain flush.
        const int top = StraightTop(flush);
        if (top >= 0) return Make(Category::StraightFlush, 1u << top, 0);
        return Make(Category::Flush, 0, Top(flush, 5));
    }

    const std::uint32_t any = s0 | s1 | s2 | s3;
    const std::uint32_t four = s0 & s1 & s2 & s3;
    // Three of the four suits must include both suits of one half and at least one of the other,
    // which these two terms cover.
    const std::uint32_t threePlus = ((s0 & s1) & (s2 | s3)) | ((s2 & s3) & (s0 | s1));
    // Ranks held three or four times are in this set too, hence the masking below.
    const std::uint32_t twoPlus = (s0 & s1) | (s2 & s3) | ((s0 | s1) & (s2 | s3));

    if (four) return Make(Category::FourOfAKind, four, Top(any & ~four, 1));
    if (threePlus) {
        // Seven cards can hold two sets of three. With 9 9 9 4 4 4 K the nines become the trips,
        // and the fours, still in twoPlus, serve as the pair.
        const std::uint32_t trips = 1u << Highest(threePlus);
        const std::uint32_t pairs = twoPlus & ~trips;
        if (pairs) return Make(Category::FullHouse, trips, 1u << Highest(pairs));
    }
    const int straight = StraightTop(any);
    if (straight >= 0) return Make(Category::Straight, 1u << straight, 0);
    // Just one rank can be set here, since a second set of three would have returned as a full
    // house.
    if (threePlus) return Make(Category::ThreeOfAKind, threePlus, Top(any & ~threePlus, 2));
    if (twoPlus) {
        if (Count(twoPlus) >= 2) {
            // With three pairs the lowest one drops out but still counts as a kicker: A A K K Q Q
            // 5 keeps the queen, not the five.
            const std::uint32_t pairs = Top(twoPlus, 2);
            return Make(Category::TwoPair, pairs, Top(any & ~pairs, 1));
        }
        return Make(Category::OnePair, twoPlus, Top(any & ~twoPlus, 3));
    }
    return Make(Category::HighCard, 0, Top(any, 5));
}

Category CategoryOf(HandRank rank) {
    return static_cast<Category>(rank >> kCategoryShift);
}

std::string_view CategoryName(Category category) {
    static constexpr std::array<std::string_view, kCategories> kNames = {
        "High Card", "One Pair",   "Two Pair",       "Three of a Kind", "Straight",
        "Flush",     "Full House", "Four of a Kind", "Straight Flush"};
    return kNames.at(static_cast<std::size_t>(category));
}

std::string Describe(HandRank rank) {
    // Flushes and high cards have no primary ranks, so their names come from the secondary field;
    // Highest must not be given the empty one.
    const std::uint32_t primary = (rank >> kPrimaryShift) & kRankBits;
    const std::uint32_t secondary = rank & kRankBits;
    switch (CategoryOf(rank)) {
        case Category::StraightFlush:
            if (Highest(primary) == kRanks - 1) return "Royal Flush";
            return "Straight Flush, " + std::string(RankName(Highest(primary))) + " high";
        case Category::FourOfAKind:
            return "Four of a Kind, " + Plural(primary);
        case Category::FullHouse:
            return "Full House, " + Plural(primary) + " full of " + Plural(secondary);
        case Category::Flush:
            return "Flush, " + std::string(RankName(Highest(secondary))) + " high";
        case Category::Straight:
            return "Straight, " + std::string(RankName(Highest(primary))) + " high";
        case Category::ThreeOfAKind:
            return "Three of a Kind, " + Plural(primary);
        case Category::TwoPair:
            // Both pairs share the primary field: the highest bit names the first, and clearing it
            // leaves the second.
            return "Two Pair, " + Plural(1u << Highest(primary)) + " and " +
                   Plural(primary & ~(1u << Highest(primary)));
        case Category::OnePair:
            return "Pair of " + Plural(primary);
        case Category::HighCard:
            break;
    }
    return "High Card, " + std::string(RankName(Highest(secondary)));
}

BestHand BestOf(const std::vector<Card>& cards) {
    const int n = static_cast<int>(cards.size());
    if (n < 5 || n > 7) throw std::invalid_argument("a hand has 5 to 7 cards");
    BestHand best;
    bool found = false;
    // Every five-card subset, in the order of its selection bits.
    for (unsigned pick = 0; pick < (1u << n); ++pick) {
        if (std::popcount(pick) != 5) continue;
        std::vector<Card> five;
        for (int i = 0; i < n; ++i)
            if (pick & (1u << i)) five.push_back(cards[static_cast<std::size_t>(i)]);
        const HandRank rank = Evaluate(MaskOf(five));
        // Strictly greater, so among equal hands the first choice stays, beginning with the first
        // five cards given. The flag makes the first subset count whatever rank `best` starts
        // with.
        if (!found || rank > best.rank) {
            best = BestHand{rank, std::move(five)};
            found = true;
        }
    }
    best.five = Ordered(std::move(best.five));
    return best;
}

// Takes exactly two hole cards and three board cards, 6 * 10 = 60 hands on a full board.
// Evaluating all the cards at once would be wrong: four hearts on the board and one in the hand
// make no flush here.
BestHand BestOmaha(const std::vector<Card>& hole, const std::vector<Card>& board) {
    if (hole.size() != 4 || board.size() < 3 || board.size() > 5)
        throw std::invalid_argument(
            "an Omaha hand has four hole cards and three to five board cards");
    const int b = static_cast<int>(board.size());
    BestHand best;
    bool found = false;
    for (int h1 = 0; h1 < 4; ++h1)
        for (int h2 = h1 + 1; h2 < 4; ++h2)
            for (int b1 = 0; b1 < b; ++b1)
                for (int b2 = b1 + 1; b2 < b; ++b2)
                    for (int b3 = b2 + 1; b3 < b; ++b3) {
                        std::vector<Card> five = {hole[h1], hole[h2], board[b1], board[b2],
                                                  board[b3]};
                        const HandRank rank = Evaluate(MaskOf(five));
                        if (!found || rank > best.rank) {
                            best = BestHand{rank, std::move(five)};
                            found = true;
                        }
                    }
    best.five = Ordered(std::move(best.five));
    return best;
}

}  // namespace dealer

/*
 * Holds the hand evaluator against answers reached in other ways: the known counts of all
 * five-card hands, a slow valuation by sorting, and hands picked for their names. The slow
 * valuation handles five cards, and larger hands are covered by trying each choice of five. Its
 * values are lists while the evaluator's ranks have their own scale, so the random tests compare
 * order, ties and category instead of the values themselves. Their generators have fixed seeds.
 * The last tests cover card texts and the order in which a deck deals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <vector>

#include "tools/devserver/dealer/HandEvaluator.h"

using namespace dealer;

namespace {

// value() throws on a text that is no card, so a misspelt card stops the test instead of leaving a
// shorter hand.
std::vector<Card> Cards(std::initializer_list<const char*> texts) {
    std::vector<Card> cards;
    for (const char* text : texts) cards.push_back(ParseCard(text).value());
    return cards;
}

// A slow five-card valuation written from the rules, independent of the evaluator's bit tricks:
// the category, then the ranks ordered by how often they occur and then by rank.
std::vector<int> ReferenceValue(const std::vector<Card>& five) {
    std::map<int, int> count;
    bool flush = true;
    for (Card c : five) {
        ++count[c.rank];
        flush = flush && c.suit == five[0].suit;
    }
    std::vector<std::pair<int, int>> groups;  // (count, rank)
    for (auto [rank, n] : count) groups.emplace_back(n, rank);
    // Sorting through reverse iterators puts the largest pair first: the higher count, then the
    // higher rank. Kings full of twos gives (3, 11), (2, 0), as ranks run from 0 for a two to 12
    // for an ace, and its value becomes {6, 11, 0}.
    std::sort(groups.rbegin(), groups.rend());
    std::vector<int> ranks;
    for (auto [n, rank] : groups) ranks.push_back(rank);
    int straightTop = -1;
    // Five groups mean five different ranks in falling order, so a distance of 4 between the first
    // and the last leaves no gap. Ace to five has a distance of 12 and needs its own line; its top
    // is the five, rank 3.
    if (ranks.size() == 5) {
        if (ranks[0] - ranks[4] == 4) straightTop = ranks[0];
        if (ranks == std::vector<int>{12, 3, 2, 1, 0}) straightTop = 3;
    }
    int category = 0;
    // The strongest category is asked first, since a hand can meet several conditions: a full
    // house also has a group of three. groups[1] is read only after a first group of three or two,
    // which leaves cards for a second group.
    if (straightTop >= 0 && flush)
        category = 8;
    else if (groups[0].first == 4)
        category = 7;
    else if (groups[0].first == 3 && groups[1].first == 2)
        category = 6;
    else if (flush)
        category = 5;
    else if (straightTop >= 0)
        category = 4;
    else if (groups[0].first == 3)
        category = 3;
    else if (groups[0].first == 2 && groups[1].first == 2)
        category = 2;
    else if (groups[0].first == 2)
        category = 1;
    // The lists compare element by element, category first. A straight adds only its top card:
    // with all its ranks, ace to five would start with 12 and beat a king-high straight, while {4,
    // 3} rightly loses to the six-high {4, 4}.
    std::vector<int> value = {category};
    if (straightTop >= 0)
        value.push_back(straightTop);
    else
        value.insert(value.end(), ranks.begin(), ranks.end());
    return value;
}

// Each bit of pick stands for one card. For seven cards the loop runs through 128 masks, of which
// 21 have five bits set. The empty list is less than any value, so the first hand replaces it;
// fewer than five cards would leave it empty.
std::vector<int> ReferenceBest(const std::vector<Card>& cards) {
    std::vector<int> best;
    const int n = static_cast<int>(cards.size());
    for (unsigned pick = 0; pick < (1u << n); ++pick) {
        if (std::popcount(pick) != 5) continue;
        std::vector<Card> five;
        for (int i = 0; i < n; ++i)
            if (pick & (1u << i)) five.push_back(cards[static_cast<std::size_t>(i)]);
        best = std::max(best, ReferenceValue(five));
    }
    return best;
}

// Each call shuffles a new deck with the next number from the generator, so cards are distinct
// within one deal but two deals may share some.
std::vector<Card> Deal(std::mt19937_64& random, int n) {
    Deck deck(random());
    std::vector<Card> cards;
    for (int i = 0; i < n; ++i) cards.push_back(deck.Draw());
    return cards;
}

}  // namespace

// The indices rise strictly from a to e, so each of the 2,598,960 hands is valued once and in one
// order only.
TEST(HandEvaluator, EveryFiveCardHandCountsAsTheCombinatorialFigures) {
    std::array<int, kCategories> counts{};
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c)
                for (int d = c + 1; d < 52; ++d)
                    for (int e = d + 1; e < 52; ++e)
                        ++counts[static_cast<std::size_t>(
                            CategoryOf(Evaluate(Bit(CardAt(a)) | Bit(CardAt(b)) | Bit(CardAt(c)) |
                                                Bit(CardAt(d)) | Bit(CardAt(e)))))];
    // From high card up to straight flush. The last figure, 40, is ten straight flushes in each of
    // four suits, royal flushes among them; the 10200 straights and 5108 flushes leave those 40
    // out.
    const std::array<int, kCategories> expected = {1302540, 1098240, 123552, 54912, 10200,
                                                   5108,    3744,    624,    40};
    EXPECT_EQ(counts, expected);
}

TEST(HandEvaluator, OrdersSevenCardHandsAsTheRulesDo) {
    std::mt19937_64 random(2024);
    for (int i = 0; i < 1000; ++i) {
        const auto first = Deal(random, 7);
        const auto second = Deal(random, 7);
        const auto a = Evaluate(MaskOf(first)), b = Evaluate(MaskOf(second));
        const auto ra = ReferenceBest(first), rb = ReferenceBest(second);
        // Less-than and equality together settle the third case too: when a is greater, both are
        // false and must be false for the reference as well. The category check relies on the enum
        // counting from 0 to 8 as ReferenceValue does.
        ASSERT_EQ(a < b, ra < rb) << Describe(a) << " / " << Describe(b);
        ASSERT_EQ(a == b, ra == rb) << Describe(a) << " / " << Describe(b);
        ASSERT_EQ(static_cast<int>(CategoryOf(a)), ra[0]);
    }
}

TEST(HandEvaluator, NamesTheHand) {
    struct Case {
        std::vector<Card> cards;
        const char* description;
    };
    // Several hands carry cards that must not change the name: a king beside ace to five, a second
    // three of a kind that serves as the pair of a full house, and a third pair that drops out of
    // two pair.
    const std::vector<Case> cases = {
        {Cards({"ACE_SPADES", "KING_SPADES", "QUEEN_SPADES", "JACK_SPADES", "TEN_SPADES",
                "TWO_HEARTS"}),
         "Royal Flush"},
        {Cards({"ACE_CLUBS", "TWO_CLUBS", "THREE_CLUBS", "FOUR_CLUBS", "FIVE_CLUBS"}),
         "Straight Flush, Five high"},
        {Cards(
             {"ACE_CLUBS", "TWO_HEARTS", "THREE_CLUBS", "FOUR_CLUBS", "FIVE_CLUBS", "KING_HEARTS"}),
         "Straight, Five high"},
        {Cards({"KING_CLUBS", "KING_HEARTS", "KING_SPADES", "TWO_CLUBS", "TWO_HEARTS", "TWO_SPADES",
                "ACE_HEARTS"}),
         "Full House, Kings full of Twos"},
        {Cards({"NINE_CLUBS", "NINE_HEARTS", "FIVE_SPADES", "FIVE_CLUBS", "THREE_HEARTS",
                "THREE_SPADES", "ACE_HEARTS"}),
         "Two Pair, Nines and Fives"},
        {Cards({"JACK_CLUBS", "JACK_HEARTS", "FIVE_SPADES", "SEVEN_CLUBS", "THREE_HEARTS"}),
         "Pair of Jacks"},
        {Cards({"ACE_DIAMONDS", "JACK_HEARTS", "FIVE_SPADES", "SEVEN_CLUBS", "THREE_HEARTS"}),
         "High Card, Ace"},
    };
    for (const auto& c : cases) EXPECT_EQ(Describe(Evaluate(MaskOf(c.cards))), c.description);
}

TEST(HandEvaluator, BestFiveOfSevenAreTheCardsThatMakeTheHand) {
    const auto best = BestOf(Cards({"TWO_HEARTS", "KING_CLUBS", "KING_HEARTS", "SEVEN_SPADES",
                                    "KING_SPADES", "SEVEN_CLUBS", "ACE_DIAMONDS"}));
    EXPECT_EQ(Describe(best.rank), "Full House, Kings full of Sevens");
    // Vectors compare in order, so this fixes the order too: the three kings, then the sevens,
    // each group as it was dealt.
    EXPECT_EQ(best.five,
              Cards({"KING_CLUBS", "KING_HEARTS", "KING_SPADES", "SEVEN_SPADES", "SEVEN_CLUBS"}));
}

TEST(HandEvaluator, OmahaMatchesABruteForceOverItsSixtyCombinations) {
    std::mt19937_64 random(77);
    for (int i = 0; i < 800; ++i) {
        const auto cards = Deal(random, 9);
        const std::vector<Card> hole(cards.begin(), cards.begin() + 4),
            board(cards.begin() + 4, cards.end());
        // Every five of the nine cards that takes exactly two from the hand.
        std::vector<int> reference;
        for (unsigned pick = 0; pick < (1u << 9); ++pick) {
            // The low four bits are the hole cards. Two of those four and three of the five on the
            // board give 6 times 10, or 60 hands.
            if (std::popcount(pick) != 5 || std::popcount(pick & 0xFu) != 2) continue;
            std::vector<Card> five;
            for (int k = 0; k < 9; ++k)
                if (pick & (1u << k)) five.push_back(cards[static_cast<std::size_t>(k)]);
            reference = std::max(reference, ReferenceValue(five));
        }
        const BestHand best = BestOmaha(hole, board);
        // The chosen cards go through the same slow valuation as the reference, so both sides are
        // on one scale. Another five of equal value is accepted.
        ASSERT_EQ(ReferenceValue(best.five), reference);
    }
}

TEST(HandEvaluator, OmahaCannotPlayAFlushOnTheBoardWithOneSuitedHoleCard) {
    // One heart in the hand and three from the board make only four hearts. The best hand is then
    // ace and king with the jack, nine and eight.
    const auto hole = Cards({"ACE_HEARTS", "KING_CLUBS", "SEVEN_DIAMONDS", "TWO_SPADES"});
    const auto board =
        Cards({"THREE_HEARTS", "EIGHT_HEARTS", "NINE_HEARTS", "JACK_HEARTS", "FOUR_CLUBS"});
    // Hold'em rules would give the ace-high flush; Omaha's two-plus-three rule does not.
    std::vector<Card> texas = {hole[0], hole[1]};
    texas.insert(texas.end(), board.begin(), board.end());
    EXPECT_EQ(CategoryOf(BestOf(texas).rank), Category::Flush);
    EXPECT_EQ(Describe(BestOmaha(hole, board).rank), "High Card, Ace");
}

TEST(Cards, TextsReadBackAndOnlyRealCardsParse) {
    for (int i = 0; i < kDeckSize; ++i) EXPECT_EQ(ParseCard(CardText(CardAt(i))), CardAt(i));
    EXPECT_EQ(CardText(CardAt(51)), "ACE_HEARTS");
    for (const char* bad : {"", "ACE", "ACE_", "_SPADES", "ACE_SPADE", "ace_spades", "ONE_SPADES"})
        EXPECT_FALSE(ParseCard(bad)) << bad;
}

TEST(Cards, TheSameSeedDealsTheSameDeckAndAFixedDeckDealsItsCardsFirst) {
    Deck a(5), b(5), c(6);
    std::vector<Card> da, db, dc;
    for (int i = 0; i < kDeckSize; ++i) {
        da.push_back(a.Draw());
        db.push_back(b.Draw());
        dc.push_back(c.Draw());
    }
    EXPECT_EQ(da, db);
    EXPECT_NE(da, dc);
    // A repeated card would set the same bit twice, so 52 bits mean that each card was dealt
    // exactly once.
    EXPECT_EQ(std::popcount(MaskOf(da)), kDeckSize);
    // Once the given cards are used up, the deck goes on with cards not yet dealt: after three
    // draws 49 are left. A list that names a card twice throws.
    Deck fixed(Cards({"ACE_SPADES", "TWO_CLUBS"}));
    EXPECT_EQ(fixed.Draw(), *ParseCard("ACE_SPADES"));
    EXPECT_EQ(fixed.Draw(), *ParseCard("TWO_CLUBS"));
    EXPECT_EQ(fixed.Draw(), *ParseCard("TWO_SPADES"));
    EXPECT_EQ(fixed.Left(), kDeckSize - 3);
    EXPECT_THROW(Deck(Cards({"ACE_SPADES", "ACE_SPADES"})), std::invalid_argument);
}

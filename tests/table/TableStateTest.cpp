// The rules of a hand on the table's state alone: stacks, bets, pot, minimum raise, the turn's
// allowed actions and bounds, the winners, and who hears of each change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "table/TableState.h"

namespace {

// None of the ids is 0, because the table answers 0 where nobody has the turn or a blind.
constexpr int kA = 101, kB = 102, kC = 103;

// Builds a player's record as the server's events carry it, so the tests can hand the same shape
// to a deal, a seating, a result or a rebuild. The position "dealer" is what gives a player the
// button.
RoomUser Player(int id, int place, int stack, int bet = 0, const std::string& position = "") {
    RoomUser player;
    player.id = id;
    player.placeId = place;
    player.userName = "P" + std::to_string(id);
    player.stack = RoomUser::UserStack{Decimal(stack)};
    // A bet of 0 leaves betChips unset, so the record then says nothing of a bet instead of naming
    // a bet of zero.
    if (bet != 0) player.betChips = RoomUser::BetChips{Decimal(bet)};
    player.state = RoomUser::State{{}, position, "player"};
    return player;
}

// Three players of 1,000 at places 0, 2 and 4 of a six-place table, the first on the button.
TableState ThreeHanded() {
    TableState table;
    // Reset sets the number of places, here 0 to 5, and has to come before the deal: a record
    // whose place lies outside the table is left out.
    table.Reset(6);
    DealEventObject deal;
    deal.players = {Player(kA, 0, 1000, 0, "dealer"), Player(kB, 2, 1000), Player(kC, 4, 1000)};
    table.Deal(deal);
    return table;
}

// The cases fill these fields by position, so their order has to match the one in which AmountsOf
// returns them.
struct Amounts {
    int stackA, betA, stackB, betB, stackC, betC;
};

// Reads the three players' figures in one go. It looks the seats up by id without a null check, so
// it may be called only while all three are seated.
Amounts AmountsOf(const TableState& table) {
    const auto stack = [&](int id) { return static_cast<int>(table.SeatOf(id)->stack.ToInt64()); };
    const auto bet = [&](int id) { return static_cast<int>(table.SeatOf(id)->bet.ToInt64()); };
    return {stack(kA), bet(kA), stack(kB), bet(kB), stack(kC), bet(kC)};
}

TEST(TableStateRules, EachActionMovesStacksBetsPotAndTheMinimumRaise) {
    // The amounts, the pot and the minimum raise are those after the whole of play has run, not
    // after its first step.
    struct Case {
        const char* what;
        std::function<void(TableState&)> play;
        Amounts amounts;
        int pot;
        int minRaise;
    };
    const std::vector<Case> cases = {
        {"the blinds",
         [](TableState& t) {
             // A blind moves from the stack to the bet, 1000 to 990 and 10, and leaves the minimum
             // raise at 0, unlike a bet.
             t.Blind(kB, Decimal(10));
             t.Blind(kC, Decimal(20));
         },
         {1000, 0, 990, 10, 980, 20},
         0,
         0},
        {"a call after the blinds",
         [](TableState& t) {
             t.Blind(kB, Decimal(10));
             t.Blind(kC, Decimal(20));
             // The blinds and the call stay in front of the players: the pot reads 0 until a fold
             // or a street collects bets.
             t.Call(kA, Decimal(20));
         },
         {980, 20, 990, 10, 980, 20},
         0,
         0},
        {"a bet is the least raise",
         [](TableState& t) { t.Bet(kA, Decimal(50)); },
         {950, 50, 1000, 0, 1000, 0},
         0,
         50},
        {"a raise's least next raise is what it raised by",
         [](TableState& t) {
             t.Bet(kA, Decimal(50));
             // The first amount is the chips put in, the second the least next raise. Against the
             // bet of 50, putting in 150 raises by 100, so the minimum goes from 50 to 100.
             t.Raise(kB, Decimal(150), Decimal(100));
         },
         {950, 50, 850, 150, 1000, 0},
         0,
         100},
        {"a raise of nothing changes nothing",
         [](TableState& t) {
             t.Bet(kA, Decimal(50));
             // The zero amount makes the table ignore the whole action, its second figure
             // included: the minimum raise stays at 50 and does not become 100.
             t.Raise(kB, Decimal(0), Decimal(100));
         },
         {950, 50, 1000, 0, 1000, 0},
         0,
         50},
        {"an all-in puts in the whole stack whatever its amount says",
         [](TableState& t) {
             t.Bet(kA, Decimal(50));
             // The 300 is overruled by the stack, so all 1000 go in. The minimum raise stays at
             // the 50 of the bet. An amount of zero, as in the next case, is the exception and
             // moves nothing.
             t.AllIn(kB, Decimal(300));
         },
         {950, 50, 0, 1000, 1000, 0},
         0,
         50},
        {"an all-in of nothing changes nothing",
         [](TableState& t) { t.AllIn(kB, Decimal(0)); },
         {1000, 0, 1000, 0, 1000, 0},
         0,
         0},
        {"a fold puts the bet into the pot",
         [](TableState& t) {
             t.Blind(kB, Decimal(10));
             t.Blind(kC, Decimal(20));
             // The folded 10 leaves the bet and becomes the pot, while the stack stays at 990. The
             // other blind of 20 remains a bet and is not yet counted in the pot.
             t.Fold(kB);
         },
         {1000, 0, 990, 0, 980, 20},
         10,
         0},
        {"a street takes the bets into the server's pot and starts the raises again",
         [](TableState& t) {
             t.Blind(kB, Decimal(10));
             t.Blind(kC, Decimal(20));
             t.Call(kA, Decimal(20));
             // A call's amount is what the player adds, not what he reaches: 10 on top of the
             // blind of 10 makes a bet of 20 and a stack of 980.
             t.Call(kB, Decimal(10));
             t.Bet(kC, Decimal(40));
             // The bets by now are 20, 20 and 60, which is the 100 handed in as the pot. The
             // street sets the bets to zero without touching the stacks, and the minimum raise
             // falls from 40 back to 0.
             t.Street({"As", "Kd", "2c"}, Decimal(100));
         },
         {980, 0, 980, 0, 940, 0},
         100,
         0},
        {"a buy-in adds to the stack",
         [](TableState& t) { t.BuyIn(kC, Decimal(500)); },
         {1000, 0, 1000, 0, 1500, 0},
         0,
         0},
        {"an action of a player not seated changes nothing",
         [](TableState& t) {
             // If the bet of an unknown id were only half ignored, the minimum raise would show it
             // by turning 50.
             t.Bet(999, Decimal(50));
             t.Fold(999);
         },
         {1000, 0, 1000, 0, 1000, 0},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh table for each case keeps the figures countable from stacks of 1000 and no bets.
        TableState table = ThreeHanded();
        c.play(table);
        const Amounts got = AmountsOf(table);
        EXPECT_EQ(got.stackA, c.amounts.stackA);
        EXPECT_EQ(got.betA, c.amounts.betA);
        EXPECT_EQ(got.stackB, c.amounts.stackB);
        EXPECT_EQ(got.betB, c.amounts.betB);
        EXPECT_EQ(got.stackC, c.amounts.stackC);
        EXPECT_EQ(got.betC, c.amounts.betC);
        EXPECT_EQ(table.Pot(), Decimal(c.pot));
        EXPECT_EQ(table.MinRaise(), Decimal(c.minRaise));
    }
}

TEST(TableStateRules, TheTurnOffersTheServersActionsWithTheAmountsBounds) {
    // Fold and all-in are on in every case; the four parameters are the actions that the cases
    // vary.
    const auto acts = [](bool call, bool check, bool raise, bool bet) {
        Actions a;
        a.call = call;
        a.check = check;
        a.raise = raise;
        a.bet = bet;
        a.fold = a.all_in = true;
        return a;
    };
    struct Case {
        const char* what;
        Actions actions;
        // These are handed to NextTurn in this order and are inputs; min and max below are what
        // the turn should then hold.
        int lastRaise, currentBet, smallBet;
        int min, max;
    };
    // The lower bound is the larger of the last raise and the small bet, so 60 against 20 gives 60
    // and 5 against 20 gives 20. It is 0 when neither a bet nor a raise is allowed. The upper
    // bound is the stack less the current bet, 1000 - 40 = 960, and it is given even when no
    // amount can be chosen.
    const std::vector<Case> cases = {
        {"a bet starts at the small bet", acts(false, true, false, true), 0, 0, 20, 20, 1000},
        {"a raise starts at the server's least raise", acts(true, false, true, false), 60, 40, 20,
         60, 960},
        {"a least raise below the small bet is the small bet", acts(true, false, true, false), 5,
         40, 20, 20, 960},
        {"only a call or a fold: no amount", acts(true, false, false, false), 60, 40, 20, 0, 960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableState table = ThreeHanded();
        // The turn goes to a player with 1000 behind and no bet of his own, which is the stack the
        // upper bounds are worked out from.
        table.NextTurn(kB, c.actions, Decimal(c.lastRaise), Decimal(c.currentBet),
                       Decimal(c.smallBet));
        const TurnState& turn = table.Turn();
        EXPECT_EQ(turn.playerId, kB);
        EXPECT_EQ(turn.actions.raise, c.actions.raise);
        EXPECT_EQ(turn.actions.bet, c.actions.bet);
        EXPECT_EQ(turn.minAmount, Decimal(c.min));
        EXPECT_EQ(turn.maxAmount, Decimal(c.max));
    }
}

TEST(TableStateRules, TheTurnEndsWithThePlayersActionOrTheStreet) {
    // Three of these are actions of the player whose turn it is. The street names no player and
    // still has to end the turn, or it would carry over into the next round.
    const std::vector<std::pair<const char*, std::function<void(TableState&)>>> ends = {
        {"check", [](TableState& t) { t.Check(kB); }},
        {"call", [](TableState& t) { t.Call(kB, Decimal(20)); }},
        {"fold", [](TableState& t) { t.Fold(kB); }},
        {"street", [](TableState& t) { t.Street({"2h"}, Decimal(0)); }},
    };
    for (const auto& [what, end] : ends) {
        SCOPED_TRACE(what);
        TableState table = ThreeHanded();
        // No actions and no amounts are needed here, since only the holder of the turn is looked
        // at.
        table.NextTurn(kB, Actions{}, Decimal(), Decimal(), Decimal(20));
        table.Check(kC);  // another player's action leaves the turn where it is
        EXPECT_EQ(table.Turn().playerId, kB);
        end(table);
        // Player 0 stands for nobody's turn.
        EXPECT_EQ(table.Turn().playerId, 0);
    }
}

// A street's event carries the cards new in its round, or the whole board so far.
TEST(TableStateRules, EachStreetLaysItsNewCardsOnTheBoard) {
    using Cards = std::vector<std::string>;
    struct Case {
        const char* what;
        // The streets are laid in order on one table, and the board is compared after the last of
        // them.
        std::vector<Cards> streets;
        Cards board;
    };
    // When a street repeats the cards already lying, only the rest is added: with As Kd 2c on the
    // board, the list As Kd 2c 7h lays just 7h. In the third case four cards lie when the list of
    // five comes, so 9s alone is new.
    const std::vector<Case> cases = {
        {"flop, turn and river each with their new cards",
         {{"As", "Kd", "2c"}, {"7h"}, {"9s"}},
         {"As", "Kd", "2c", "7h", "9s"}},
        {"a turn that lists the whole board adds its one card",
         {{"As", "Kd", "2c"}, {"As", "Kd", "2c", "7h"}},
         {"As", "Kd", "2c", "7h"}},
        {"a river that lists the whole board adds its one card",
         {{"As", "Kd", "2c"}, {"7h"}, {"As", "Kd", "2c", "7h", "9s"}},
         {"As", "Kd", "2c", "7h", "9s"}},
        {"a street of no cards lays none", {{"As", "Kd", "2c"}, {}}, {"As", "Kd", "2c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableState table = ThreeHanded();
        for (const Cards& street : c.streets) table.Street(street, Decimal(30));
        EXPECT_EQ(table.CommunityCards(), c.board);
    }
}

TEST(TableStateRules, TheDealGivesTheButtonAndTheHandsFirstTwoBlindsAreSmallThenBig) {
    TableState table = ThreeHanded();
    EXPECT_EQ(table.Button(), kA);
    // Blind is not told which blind it is. The table goes by the order of the calls within the
    // hand, so after the first the big blind is still 0.
    table.Blind(kB, Decimal(10));
    EXPECT_EQ(table.SmallBlind(), kB);
    EXPECT_EQ(table.BigBlind(), 0);
    table.Blind(kC, Decimal(20));
    EXPECT_EQ(table.SmallBlind(), kB);
    EXPECT_EQ(table.BigBlind(), kC);
    // The all-in of 1000 stays a bet and does not enter the pot, which is why the pot below is
    // only the folded 10.
    table.AllIn(kA, Decimal(1000));
    table.Fold(kB);
    EXPECT_TRUE(table.SeatOf(kA)->allIn);
    EXPECT_TRUE(table.SeatOf(kB)->folded);
    EXPECT_EQ(table.Pot(), Decimal(10)) << "the folded small blind";
    // The server's 1030 is the all-in of 1000 with the blinds of 10 and 20, so it already holds
    // the folded chips. Adding it to the pot of 10 would count them twice and give 1040.
    table.Street({"As", "Kd", "2c"}, Decimal(1030));
    EXPECT_EQ(table.Pot(), Decimal(1030)) << "the server's pot replaces the folded bets";
}

TEST(TableStateRules, TheResultKeepsTheWinnersAndTheStacksTheServerGives) {
    TableState table = ThreeHanded();
    table.Blind(kB, Decimal(10));
    table.Blind(kC, Decimal(20));
    // The street puts a pot and a board on the table, so that the checks after the result can see
    // them cleared.
    table.Street({"As", "Kd", "2c"}, Decimal(30));
    table.ShowHand(kB, {"Ah", "Ac"});

    WinnerEventObject result;
    // The payouts fit the stacks given below: 990 + 20 = 1010 and 980 + 10 = 990. A table that
    // took over those stacks and then paid the winners as well would show 1030 and 1000.
    result.winners = {Winner{Decimal(20), kB, "P102", "", "", {}}};
    result.rest = {Winner{Decimal(10), kC, "P103", "", "", {}}};
    // Id 999 names a free place inside the table, so a refusal cannot be put down to a place out
    // of range.
    result.players = {Player(kB, 2, 1010), Player(kC, 4, 990), Player(999, 1, 5)};
    table.Result(result);

    // The size is asserted before the entries are read, since indexing an empty list would be
    // undefined behaviour.
    ASSERT_EQ(table.Winners().size(), 2u);
    EXPECT_EQ(table.Winners()[0].playerId, kB) << "the winners first, the further payouts after";
    EXPECT_EQ(table.Winners()[1].playerId, kC);
    EXPECT_EQ(AmountsOf(table).stackB, 1010);
    EXPECT_EQ(AmountsOf(table).stackC, 990);
    EXPECT_EQ(table.SeatOf(999), nullptr) << "a result seats nobody";
    EXPECT_TRUE(table.Pot().IsZero());
    EXPECT_TRUE(table.CommunityCards().empty());

    // The next deal starts a clean hand: no folds, shown cards, board, blinds or winners.
    table.Fold(kA);
    // The winners outlast the result and are cleared by this deal. It also moves the button, as
    // the record marked "dealer" is now the second player's.
    DealEventObject deal;
    deal.players = {Player(kA, 0, 1000), Player(kB, 2, 1010, 0, "dealer"), Player(kC, 4, 990)};
    table.Deal(deal);
    EXPECT_FALSE(table.SeatOf(kA)->folded);
    EXPECT_TRUE(table.SeatOf(kB)->cards.empty());
    EXPECT_EQ(table.Button(), kB);
    EXPECT_EQ(table.SmallBlind(), 0);
    EXPECT_TRUE(table.Winners().empty());
}

TEST(TableStateSeats, APlaceHoldsOnePlayerAndARecordOutsideTheTableIsLeftOut) {
    TableState table = ThreeHanded();
    // Seating an id that already has a seat frees the old place and takes the stack from the new
    // record, 700 in place of 1000.
    table.Seat(Player(kA, 3, 700));  // moves
    EXPECT_TRUE(table.AtPlace(0)->Free());
    EXPECT_EQ(table.AtPlace(3)->playerId, kA);
    EXPECT_EQ(table.AtPlace(3)->stack, Decimal(700));

    // One place below the range, the first one past its end, and one further out.
    for (const int place : {-1, 6, 9}) {
        SCOPED_TRACE(place);
        table.Seat(Player(200, place, 100));
        EXPECT_EQ(table.SeatOf(200), nullptr);
    }
    table.Leave(kB);
    EXPECT_TRUE(table.AtPlace(2)->Free());
    // A freed seat still knows its own place number, so those who follow the seat can tell which
    // one became empty.
    EXPECT_EQ(table.AtPlace(2)->place, 2);

    TableState big;
    // Asking for 30 places gives kMaxPlaces of them.
    big.Reset(30);
    EXPECT_EQ(big.Places(), TableState::kMaxPlaces);
}

// A seat keeps the latest gifts, however many a long session brings, and a new player at the
// place starts without them.
TEST(TableStateSeats, ASeatKeepsItsLatestGiftsUpToTheLimit) {
    TableState table = ThreeHanded();
    constexpr std::size_t kMax = TableState::kMaxSeatGifts;
    // Filling exactly to the limit must not drop anything yet, so gift0 is still at the front.
    for (std::size_t i = 0; i < kMax; ++i) table.Gift(kA, "gift" + std::to_string(i));
    ASSERT_EQ(table.SeatOf(kA)->gifts.size(), kMax);
    EXPECT_EQ(table.SeatOf(kA)->gifts.front(), "gift0");

    // One gift over the limit pushes out the oldest: the size stays the same, gift1 moves to the
    // front and the new one goes to the back.
    table.Gift(kA, "newest");
    const std::vector<std::string>& gifts = table.SeatOf(kA)->gifts;
    ASSERT_EQ(gifts.size(), kMax);
    EXPECT_EQ(gifts.front(), "gift1");
    EXPECT_EQ(gifts.back(), "newest");
    EXPECT_TRUE(table.SeatOf(kB)->gifts.empty());

    // The first player still sits at place 0. Seating somebody else there replaces him without a
    // Leave, and his gifts have to go with him.
    table.Seat(Player(200, 0, 500));
    EXPECT_TRUE(table.AtPlace(0)->gifts.empty());
}

TEST(TableStateFollowing, ASeatsFollowersHearOfThatSeatOnly) {
    TableState table = ThreeHanded();
    std::vector<int> heardAt2, heardAt4;
    // FollowSeat returns the number that Unfollow needs later. The follower of place 4 is never
    // removed, so its number is not kept.
    const int two = table.FollowSeat(2, [&](const SeatState& s) { heardAt2.push_back(s.place); });
    table.FollowSeat(4, [&](const SeatState& s) { heardAt4.push_back(s.place); });
    int tableHeard = 0;
    table.FollowTable([&](const TableState&, const TableNews&) { ++tableHeard; });

    // The bet tells place 2 of its seat and the table's followers of the minimum raise going to
    // 50. The call after it tells place 4 alone, because it leaves the minimum raise as it is.
    table.Bet(kB, Decimal(50));
    table.Call(kC, Decimal(50));
    // Nobody follows place 0, so this bet reaches no seat follower; its minimum raise of 10 is the
    // second change the table's follower counts.
    table.Bet(kA, Decimal(10));
    EXPECT_EQ(heardAt2, std::vector<int>{2});
    EXPECT_EQ(heardAt4, std::vector<int>{4});
    EXPECT_EQ(tableHeard, 2) << "the two least raises";

    table.Unfollow(two);
    table.Fold(kB);
    EXPECT_EQ(heardAt2.size(), 1u);
}

// What the table's followers are told with each change: the kind, and for a street its cards as
// carried, for a fold the player, for a result the pause, for a sit-down the player's record.
TEST(TableStateFollowing, TheTablesFollowersHearWhatChanged) {
    // A copy of one piece of news that can be compared after the call is over. Fields that a
    // change does not carry stay 0 or empty.
    struct Heard {
        TableChange change;
        int playerId;
        std::vector<std::string> cards;
        int pause;
        bool operator==(const Heard&) const = default;
    };
    using C = TableChange;
    struct Case {
        const char* what;
        std::function<void(TableState&)> play;
        std::vector<Heard> heard;
    };
    // The expected list is complete and in order, so a change told twice, or an extra one of
    // another kind, fails the case too.
    const std::vector<Case> cases = {
        {"a blind", [](TableState& t) { t.Blind(kB, Decimal(10)); }, {{C::Blinds, 0, {}, 0}}},
        {"a turn, then its check",
         [](TableState& t) {
             // The start of the turn and its end are both told as Turn. Neither names the player,
             // so a follower has to ask the table whose turn it is.
             t.NextTurn(kB, Actions{}, Decimal(), Decimal(), Decimal(10));
             t.Check(kB);
         },
         {{C::Turn, 0, {}, 0}, {C::Turn, 0, {}, 0}}},
        {"a fold", [](TableState& t) { t.Fold(kC); }, {{C::BetFolded, kC, {}, 0}}},
        {"the hole cards' round", [](TableState& t) { t.NewRound(); }, {{C::MinRaise, 0, {}, 0}}},
        {"a street",
         [](TableState& t) { t.Street({"As", "Kd", "2c"}, Decimal(60)); },
         {{C::Street, 0, {"As", "Kd", "2c"}, 0}}},
        {"a result",
         [](TableState& t) {
             WinnerEventObject result;
             result.pause = 7;
             t.Result(result);
         },
         {{C::Result, 0, {}, 7}}},
        {"a new hand", [](TableState& t) { t.Deal(DealEventObject{}); }, {{C::Hand, 0, {}, 0}}},
        {"a sit-down", [](TableState& t) { t.SitDown(Player(200, 5, 800)); },
         {{C::SatDown, 200, {}, 0}}},
        {"a sit-down at a place outside the table",
         [](TableState& t) { t.SitDown(Player(200, 6, 800)); }, {}},
        {"a rebuilt table on a turn under way",
         [](TableState& t) {
             GameInfo game;
             // With a turn under way, a rebuild tells its followers twice, both times as a change
             // of the whole table and not as a Turn.
             game.currentPlayerId = kB;
             t.Rebuild(6, game);
         },
         {{C::Table, 0, {}, 0}, {C::Table, 0, {}, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableState table = ThreeHanded();
        std::vector<Heard> heard;
        // The follower is added after the table was reset and dealt, so the set-up's own changes
        // are not in the list.
        table.FollowTable([&](const TableState&, const TableNews& news) {
            // The record is read for a sit-down alone, the one change here that is expected to
            // carry one, and it is read inside the call.
            if (news.change == C::SatDown) {
                EXPECT_EQ(news.player->userName, "P200");
            }
            heard.push_back({news.change, news.playerId,
                             std::vector<std::string>(news.cards.begin(), news.cards.end()),
                             news.pause});
        });
        c.play(table);
        EXPECT_EQ(heard, c.heard);
    }
}

TEST(TableStateFollowing, AFollowerMayStopOrStartFollowingWhileItHears) {
    TableState table = ThreeHanded();
    int heard = 0, later = 0;
    // The lambda holds self by reference, since the number is known only when FollowSeat has
    // returned. By the time the first change calls the lambda it has been assigned.
    int self = 0;
    self = table.FollowSeat(2, [&](const SeatState&) {
        ++heard;
        // This alters the followers of the seat while they are being told, so the table must not
        // walk a list that such a call can break.
        table.Unfollow(self);
        table.FollowSeat(2, [&](const SeatState&) { ++later; });
    });
    table.Bet(kB, Decimal(10));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(later, 0) << "a follower added while the others hear starts with the next change";
    // The second change reaches the new follower alone: the first one removed itself, so its count
    // stays at 1.
    table.Bet(kB, Decimal(10));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(later, 1);
}

TEST(TableStateSeats, ATableRebuiltFromAJoinShowsTheHandUnderWay) {
    GameInfo game;
    // The round decides whether the record describes a hand under way; END_GAME further down is
    // the opposite case.
    game.round = "FLOP";
    game.players = {Player(kA, 1, 900, 100), Player(kB, 5, 400)};
    game.bankAmount = Decimal(300);
    game.communityCards = {"As", "Kd", "2c"};
    game.currentPlayerId = kB;
    game.actions = Actions{true, false, true, false, true, true};
    // The last bet is the turn's current bet, so the upper bound for the second player is his
    // stack of 400 less 100, which is 300.
    game.lastBetAmount = Decimal(100);
    game.smallBet = Decimal(10);
    TableState table;
    table.Rebuild(6, game);
    EXPECT_EQ(table.AtPlace(1)->bet, Decimal(100));
    EXPECT_EQ(table.Pot(), Decimal(300));
    EXPECT_EQ(table.CommunityCards().size(), 3u);
    EXPECT_EQ(table.Turn().playerId, kB);
    EXPECT_EQ(table.Turn().maxAmount, Decimal(300));
    EXPECT_EQ(table.MinRaise(), Decimal(10)) << "the small bet when the server gives no raise";

    // The record still holds the bank of 300 and three cards. The round alone makes the table
    // leave them out.
    game.round = "END_GAME";
    table.Rebuild(6, game);
    EXPECT_TRUE(table.Pot().IsZero()) << "no hand under way: no pot or board";
    EXPECT_TRUE(table.CommunityCards().empty());
}

}  // namespace

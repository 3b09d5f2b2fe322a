#include <functional>
#include <string>
#include <vector>

#include "SeatFixture.h"

namespace seat_test {
namespace {

using SeatFollow = SeatFixture;

RoomUser Dealt(int id, int place, const Decimal& stack) {
    RoomUser player;
    player.id = id;
    player.placeId = place;
    player.stack = RoomUser::UserStack{stack};
    player.state = RoomUser::State{{}, "", "player"};
    return player;
}

// The table's state draws the stack of a seat's player at that seat alone, as it changes, with no
// record sent to the seat; while a result is paid out, the stack waits for the payout to land.
TEST_F(SeatFollow, TheStackIsDrawnFromTheStateAtItsSeatAlone) {
    UserViewController& other = BuildSeat("Place1");
    Occupy(3, 1000);
    Occupy(other, 4, 800);
    TableState& state = table->State();
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string shown;       // the seat of player 3
        std::string otherShown;  // the seat of player 4
    };
    const std::vector<Case> cases = {
        {"a deal with a new stack",
         [&] {
             DealEventObject deal;
             deal.players = {Dealt(3, 0, 1200), Dealt(4, 1, 800)};
             state.Deal(deal);
         },
         "1,200", "800"},
        {"a buy-in", [&] { state.BuyIn(3, 300); }, "1,500", "800"},
        {"a result holds the payout's stack",
         [&] {
             WinnerEventObject result;
             result.winners.emplace_back();
             result.winners.back().playerId = 3;
             result.players = {Dealt(3, 0, 2000), Dealt(4, 1, 500)};
             state.Result(result);
         },
         "1,500", "800"},
        {"the next deal draws it", [&] {
             DealEventObject deal;
             deal.players = {Dealt(3, 0, 2000), Dealt(4, 1, 500)};
             state.Deal(deal);
         },
         "2,000", "500"},
        {"another place's player", [&] { state.BuyIn(4, 100); }, "2,000", "600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(seat->stack.money->text, c.shown);
        EXPECT_EQ(other.stack.money->text, c.otherShown);
    }
}

// A seat follows the place it is given: once the table seats its player at another place, that
// place's changes reach it; a hidden seat follows nothing.
TEST_F(SeatFollow, ASeatFollowsItsPlaceWhileShown) {
    Occupy(3, 1000);
    TableState& state = table->State();
    seat->placeId = 5;
    seat->SetMoney(900);
    state.Seat(Dealt(3, 5, 900));
    state.BuyIn(3, 100);
    EXPECT_EQ(seat->stack.money->text, "1,000");
    state.Seat(Dealt(6, 0, 50));  // another player at the old place
    EXPECT_EQ(seat->stack.money->text, "1,000");
    seatObject->SetActive(false);
    state.BuyIn(3, 100);
    EXPECT_EQ(seat->stack.money->text, "1,000");
    seatObject->SetActive(true);
    state.BuyIn(3, 100);
    EXPECT_EQ(seat->stack.money->text, "1,200");
}

}  // namespace
}  // namespace seat_test

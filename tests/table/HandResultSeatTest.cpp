// The hand's result at the seats of the shipped room layout: each paid player reads his payout
// lines at his seat while the result is shown, one line for each pot he is paid from, until the
// table is cleared for the next hand.
#include <gtest/gtest.h>

#include <string>

#include "TableFixture.h"
#include "support/Payouts.h"
#include "engine/object/World.h"
#include "engine/ui/Text.h"
#include "table/RoomGameManager.h"
#include "table/RoomHandler.h"
#include "table/UserViewController.h"

namespace {

using testsupport::Payout;
using table_test::ShippedRoom;

bool ResultShown(const UserViewController& seat) {
    return seat.clock.result && seat.clock.result->activeInHierarchy();
}

TEST(HandResultSeat, EachPaidPlayerReadsHisPayoutsAtHisSeatUntilTheTableIsCleared) {
    ShippedRoom room;
    room.Build(4,
               {ShippedRoom::Player(ShippedRoom::kOwnId, 0), ShippedRoom::Player(2, 1),
                ShippedRoom::Player(3, 2)},
               "RIVER");
    RoomGameManager& table = *room.manager;
    UserViewController& own = *table.GetController(ShippedRoom::kOwnId);
    UserViewController& winner = *table.GetController(2);
    UserViewController& paid = *table.GetController(3);
    for (const UserViewController* seat : {&own, &winner, &paid})
        EXPECT_FALSE(ResultShown(*seat)) << "nothing before a result";

    WinnerEventObject result;
    result.pause = 7;
    // The winner takes the main pot and a side pot; the third player gets his uncalled chips.
    result.winners = {Payout(2, 600, "Flush, Ace high"), Payout(2, 300, "Flush, Ace high")};
    result.rest = {Payout(3, 100)};
    room.root->GetComponent<RoomHandler>()->SetWinnerEvent(result);
    room.world.RunFrames(1);

    ASSERT_TRUE(ResultShown(winner));
    EXPECT_EQ(winner.clock.resultText->text,
              "wins 600 with Flush, Ace high (A♥K♥9♥6♥2♥)\n"
              "wins 300 with Flush, Ace high (A♥K♥9♥6♥2♥)");
    ASSERT_TRUE(ResultShown(paid));
    EXPECT_EQ(paid.clock.resultText->text, "gets 100");
    EXPECT_FALSE(ResultShown(own)) << "the own player was not paid";

    // The caption fades; the result stays until the table is cleared, two seconds before the
    // server's pause ends.
    room.world.AdvanceSeconds(4.5);
    EXPECT_TRUE(ResultShown(winner));
    EXPECT_TRUE(ResultShown(paid));
    room.world.AdvanceSeconds(1);
    EXPECT_FALSE(ResultShown(winner));
    EXPECT_FALSE(ResultShown(paid));

    // The next result starts afresh.
    result.winners = {Payout(3, 150)};
    result.rest.clear();
    room.root->GetComponent<RoomHandler>()->SetWinnerEvent(result);
    room.world.RunFrames(1);
    EXPECT_EQ(paid.clock.resultText->text, "wins 150");
    EXPECT_FALSE(ResultShown(winner));
}

}  // namespace

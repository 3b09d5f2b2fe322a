#include <gtest/gtest.h>

#include <string>

#include "TableFixture.h"
#include "core/holders/PlayerHolder.h"
#include "table/SliderDataController.h"
#include "table/UserViewController.h"

namespace table_test {
namespace {

// Joining a table on the own turn: the panel opens with the amount model's limits set first, so
// its amount starts at the minimum raise; the buttons follow the allowed actions.
struct OwnTurn : ::testing::Test {
    void Join(bool seated, const std::string& ownStack = "1000") {
        PlayerHolder* holder = PlayerHolder::Instance();
        holder->userState = UserState::Play;
        RoomInfo info;
        info.roomType = "texas";
        info.maxPlaces = 2;
        info.takenPlaces = 2;
        info.smallBet = Decimal(10);
        holder->roomInfo = info;
        GameInfo game;
        game.round = "FLOP";
        game.smallBet = Decimal(10);
        game.currentPlayerId = ShippedRoom::kOwnId;
        game.lastRaiseAmount = Decimal(40);
        game.lastBetAmount = Decimal(10);
        game.actions = Actions{.call = true, .raise = true, .fold = true};
        game.players = {ShippedRoom::Player(1, 0)};
        if (seated)
            game.players.push_back(
                ShippedRoom::Player(ShippedRoom::kOwnId, 1, "player", ownStack));
        holder->gameInfo = game;
        slider = SliderDataController::Instance();
        slider->SetSliderState(SliderState::Raise);
        slider->maxAmount = Decimal(0);
        room.manager->InitPlace(2);
    }

    ShippedRoom room;
    SliderDataController* slider = nullptr;
};

TEST_F(OwnTurn, TheLimitsComeBeforeTheAmountAndTheButtonsFollowTheActions) {
    Join(true);
    EXPECT_TRUE(room.manager->userMove);
    EXPECT_TRUE(room.manager->isGameUIActive());
    EXPECT_EQ(slider->minAmount, Decimal(40));
    EXPECT_EQ(slider->amount, Decimal(40));
    EXPECT_EQ(slider->maxAmount, Decimal(990));  // the stack of 1000 less the last bet of 10
    EXPECT_EQ(room.manager->State().MinRaise(), Decimal(40));
    EXPECT_TRUE(room.manager->Call->activeSelf() && room.manager->Raise->activeSelf() &&
                room.manager->Fold->activeSelf());
    EXPECT_FALSE(room.manager->Check->activeSelf() || room.manager->Bet->activeSelf() ||
                 room.manager->AllIn->activeSelf());
}

TEST_F(OwnTurn, WithoutAnOwnSeatTheMaximumIsLeftAlone) {
    Join(false);
    EXPECT_EQ(slider->minAmount, Decimal(40));
    EXPECT_EQ(slider->maxAmount, Decimal(0));
}

TEST_F(OwnTurn, AnAllInRoomOffersOnlyAllInAndFold) {
    room.application->allInRoom = true;
    Join(true);
    EXPECT_FALSE(room.manager->Call->activeSelf() || room.manager->Raise->activeSelf());
    EXPECT_TRUE(room.manager->Fold->activeSelf());
}

// The rebuilt turn offers the row the live turn offers: no raise on a stack below the small bet.
TEST_F(OwnTurn, AStackBelowTheSmallBetIsOfferedNoRaise) {
    Join(true, "5");
    EXPECT_TRUE(room.manager->Call->activeSelf() && room.manager->Fold->activeSelf());
    EXPECT_FALSE(room.manager->Raise->activeSelf());
}

}  // namespace
}  // namespace table_test

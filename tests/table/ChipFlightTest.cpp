#include <gtest/gtest.h>

#include "TableFixture.h"
#include "core/EventManager.h"
#include "core/Provider.h"
#include "table/UserViewController.h"

namespace table_test {
namespace {

struct PotTable : ::testing::Test {
    PotTable() {
        room.Build(2, {ShippedRoom::Player(1, 0), ShippedRoom::Player(2, 1)}, "FLOP");
        manager = room.manager;
    }
    std::size_t PotChips() const { return manager->bankChips->children().size(); }

    ShippedRoom room;
    RoomGameManager* manager = nullptr;
};

TEST_F(PotTable, ThePotShowsOneStackForItsAmountAndKeepsItsAmountOnZero) {
    manager->SetShapeData(Decimal(2750));  // 2000, 500, 200, 50
    room.world.RunFrames(1);
    EXPECT_EQ(PotChips(), 4u);
    manager->SetShapeData(Decimal(20));
    room.world.RunFrames(1);
    EXPECT_EQ(PotChips(), 1u);  // the stack before is gone, not kept under the new one
    manager->SetShapeData(Decimal(0));
    EXPECT_EQ(manager->shapeData->text, "0");
    EXPECT_EQ(manager->GetShapeData(), Decimal(20));
}

TEST_F(PotTable, AStakeFliesToTheBetSpotAndItsCarrierIsGoneWhenItLands) {
    std::vector<std::string> told;
    auto token = Provider::Instance()->EventManager()->OnMessage.Add(
        [&](const EventManager&, const MessageData& data) {
            if (data.message == IncommingMessage::UpdateUserShape)
                told.push_back(std::to_string(data.userId) + " " + data.amount.ToString());
        });
    manager->MoveFromStackToUserShape(*manager->GetController(1), Decimal(35));
    Provider::Instance()->EventManager()->OnMessage.Remove(token);
    EXPECT_EQ(told, std::vector<std::string>{"1 35"});  // at once, not on landing
    ASSERT_EQ(manager->moveToShapeList.size(), 1u);
    engine::Ref<engine::GameObject> carrier = manager->moveToShapeList.begin()->second;
    EXPECT_EQ(carrier->children().size(), 3u);  // 20, 10, 10
    room.world.AdvanceSeconds(0.6);
    EXPECT_TRUE(manager->moveToShapeList.empty());
    EXPECT_FALSE(carrier);
}

TEST_F(PotTable, AFoldedBetLandsInThePotOnlyWhileTheTableIsShown) {
    for (bool leave : {false, true}) {
        SCOPED_TRACE(leave);
        manager->SetShapeData(Decimal(100));
        UserViewController& seat = *manager->GetController(2);
        seat.SetShapeData(Decimal(30));
        manager->MoveFromUserToBank(2, true);
        EXPECT_EQ(seat.GetShapeData(), Decimal(0));  // the bet spot clears at once
        if (leave) room.application->state = ApplicationState::Lobby;
        room.world.AdvanceSeconds(1.1);
        EXPECT_EQ(manager->shapeData->text, leave ? "100" : "130");
        // The stored pot stays the server's: the next round event's amount includes the bet.
        EXPECT_EQ(manager->GetShapeData(), Decimal(100));
        room.application->state = ApplicationState::Room;
    }
    // A seat without a bet sends nothing.
    const std::size_t flying = manager->moveToBankList.size();
    manager->MoveFromUserToBank(1, true);
    EXPECT_EQ(manager->moveToBankList.size(), flying);
}

TEST_F(PotTable, WinningsLeaveThePotAfterTheDelayAndReachTheSeat) {
    std::vector<std::string> told;
    auto token = Provider::Instance()->EventManager()->OnMessage.Add(
        [&](const EventManager&, const MessageData& data) {
            if (data.message == IncommingMessage::SetUserShape)
                told.push_back(std::to_string(data.userId) + " " + data.amount.ToString());
        });
    manager->SetShapeData(Decimal(500));
    manager->gameState = GameState::ViewResult;
    manager->MoveFromBankToUser(1, Decimal(500), 2);
    room.world.AdvanceSeconds(1.9);
    EXPECT_TRUE(manager->shape->activeSelf());
    EXPECT_TRUE(manager->movedFrombankList.empty());
    room.world.AdvanceSeconds(0.2);
    EXPECT_FALSE(manager->shape->activeSelf());  // the pot closes as the chips leave it
    EXPECT_EQ(manager->movedFrombankList.size(), 1u);
    EXPECT_EQ(manager->winnerCheckState, WinnerCheckState::checkMoney);
    room.world.AdvanceSeconds(0.8);
    Provider::Instance()->EventManager()->OnMessage.Remove(token);
    EXPECT_EQ(told, std::vector<std::string>{"1 500"});
    EXPECT_TRUE(manager->movedFrombankList.empty());
    EXPECT_EQ(manager->gameState, GameState::EndGame);
}

}  // namespace
}  // namespace table_test

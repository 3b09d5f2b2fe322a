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
            if (data.message == IncomingMessage::UpdateUserShape)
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
            if (data.message == IncomingMessage::SetUserShape)
                told.push_back(std::to_string(data.userId) + " " + data.amount.ToString());
        });
    manager->SetShapeData(Decimal(500));
    manager->gameState = GameState::ViewResult;
    manager->winnerState = WinnerState::WinnerShow;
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

// The table pays out a result as its state takes it: each share above zero, a winner's or a
// further payout's, leaves the pot after the delay.
TEST_F(PotTable, TheStatesResultSendsEachShareAboveZeroToItsSeat) {
    struct Case {
        int further;
        std::vector<std::string> flying;
    };
    const Case cases[] = {{100, {"1", "2"}}, {0, {"1"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.further);
        manager->SetShapeData(Decimal(500));
        manager->gameState = GameState::ViewResult;
        manager->winnerState = WinnerState::WinnerShow;
        WinnerEventObject result;
        result.winners = {Winner{}};
        result.winners[0].playerId = 1;
        result.winners[0].amount = Decimal(400);
        result.rest = {Winner{}};
        result.rest[0].playerId = 2;
        result.rest[0].amount = Decimal(c.further);
        manager->State().Result(result);
        room.world.AdvanceSeconds(1.9);
        EXPECT_TRUE(manager->movedFrombankList.empty());
        room.world.AdvanceSeconds(0.2);
        std::vector<std::string> flying;
        for (const auto& [id, carrier] : manager->movedFrombankList) flying.push_back(id);
        EXPECT_EQ(flying, c.flying);
        room.world.AdvanceSeconds(1.0);  // landed
    }
}

// A share that lands once the table was cleared for the next hand (a result shorter than the
// flight) reaches the stack but is not shown on the bet spot, where the next blinds would add
// to it.
TEST_F(PotTable, WinningsThatLandAfterTheTableWasClearedLeaveTheBetSpotEmpty) {
    for (WinnerState state : {WinnerState::WinnerShowEnd, WinnerState::None}) {
        SCOPED_TRACE(static_cast<int>(state));
        UserViewController& seat = *manager->GetController(1);
        seat.DisableUserShape();
        manager->winnerState = WinnerState::WinnerShow;
        manager->MoveFromBankToUser(1, Decimal(500), 2);
        room.world.AdvanceSeconds(2.1);
        manager->winnerState = state;
        room.world.AdvanceSeconds(1.0);
        EXPECT_EQ(seat.GetShapeData(), Decimal(0));
        EXPECT_FALSE(seat.stack.shape->activeSelf());
        EXPECT_TRUE(manager->movedFrombankList.empty());
    }
}

// A layout may leave a seat's stake start (`chips`) or bet spot (`targetChips`) out, or give it
// no rectangle: the stake then flies nowhere, with a log line naming the part, and the bet still
// grows.
TEST_F(PotTable, AStakeWithoutItsStartOrBetSpotRectangleIsLoggedAndTheBetStillGrows) {
    struct Case {
        const char* part;
        bool missing;  // no object at all; else an object without a rectangle
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"chips", true, "the seat's chips is missing"},
        {"chips", false, "the seat's chips has no rectangle"},
        {"targetChips", true, "the seat's targetChips is missing"},
        {"targetChips", false, "the seat's targetChips has no rectangle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + (c.missing ? " missing" : " without a rectangle"));
        UserViewController& seat = *manager->GetController(1);
        const engine::Ref<engine::GameObject> chips = seat.stack.chips,
                                              targetChips = seat.stack.targetChips;
        engine::Ref<engine::GameObject>& part =
            std::string(c.part) == "chips" ? seat.stack.chips : seat.stack.targetChips;
        part = c.missing ? nullptr : &room.world.CreateObject("Bare", &seat.gameObject());
        const Decimal bet = seat.GetShapeData();
        manager->MoveFromStackToUserShape(seat, Decimal(35));
        EXPECT_TRUE(
            room.log.Contains("MoveFromStackToUserShape: no chips "
                              "flight for 1: "))
            << room.log.All();
        EXPECT_TRUE(room.log.Contains(c.logged)) << room.log.All();
        EXPECT_TRUE(manager->moveToShapeList.empty());
        room.world.AdvanceSeconds(0.6);
        EXPECT_EQ(seat.GetShapeData(), bet + Decimal(35));
        seat.stack.chips = chips;
        seat.stack.targetChips = targetChips;
    }
}

// The other flights (a bet into the pot, winnings to a seat) land unseen, at their times, when
// the pot has no rectangle to fly to or from.
TEST_F(PotTable, BetsAndWinningsLandUnseenWhenThePotHasNoRectangle) {
    engine::GameObject& bare = room.world.CreateObject("BarePot", &manager->gameObject());
    manager->bankChips = &bare;
    manager->SetShapeData(Decimal(100));
    manager->GetController(2)->SetShapeData(Decimal(30));
    manager->MoveFromUserToBank(2, true);
    EXPECT_TRUE(
        room.log.Contains("MoveFromUserToBank: no chips flight for 2: "
                          "the seat's pot (bankChips) has no rectangle"));
    EXPECT_TRUE(manager->moveToBankList.empty());
    room.world.AdvanceSeconds(1.1);
    EXPECT_EQ(manager->shapeData->text, "130");

    manager->gameState = GameState::ViewResult;
    manager->winnerState = WinnerState::WinnerShow;
    manager->MoveFromBankToUser(1, Decimal(130), 0);
    room.world.AdvanceSeconds(1.0);
    EXPECT_TRUE(room.log.Contains("MoneyToUser: no chips flight for 1: "));
    EXPECT_TRUE(manager->movedFrombankList.empty());
    EXPECT_EQ(manager->GetController(1)->GetShapeData(), Decimal(130));
    EXPECT_EQ(manager->gameState, GameState::EndGame);
}

}  // namespace
}  // namespace table_test

/*
 * Takes a two-place room through three changes, a seat being greyed, a player leaving and the
 * winner sub-state moving on, and checks what each does to seats, panels and the event bus. Each
 * test builds its own ShippedRoom, whose constructor adds the Provider that Bus() reads, so the
 * room must exist before the first Bus() call. Listeners capture local vectors by reference and
 * are removed before those vectors go out of scope.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "core/EventManager.h"
#include "core/Provider.h"
#include "table/RoomHandler.h"
#include "table/UserViewController.h"

namespace table_test {
namespace {

EventManager& Bus() {
    return *Provider::Instance()->EventManager();
}

TEST(SeatRules, AGreyedSeatLosesItsBetBacksAndClockAndTheOwnSeatItsPanels) {
    ShippedRoom room;
    room.Build(2, {ShippedRoom::Player(1, 0), ShippedRoom::Player(ShippedRoom::kOwnId, 1)});
    RoomGameManager& manager = *room.manager;
    for (int id : {1, ShippedRoom::kOwnId}) {
        SCOPED_TRACE(id);
        UserViewController& seat = *manager.GetController(id);
        // The bet and the card backs are laid first, so the zero and the hidden backs below are
        // the work of DisableUser and not the seat's starting state.
        seat.SetShapeData(Decimal(40));
        seat.SetCards(true, 2);
        manager.gameUI->SetActive(true);
        manager.DisableUser(id);
        EXPECT_TRUE(seat.isDisable);
        EXPECT_EQ(seat.GetShapeData(), Decimal(0));
        EXPECT_FALSE(seat.cards.movingCards[0]->activeSelf());
        const auto* photo = seat.identity.photo->GetComponent<engine::ui::Image>();
        EXPECT_EQ(photo->material, engine::ui::Material::Greyscale);
        // The panel was switched on just before the call: greying player 1 must leave it on,
        // greying player 1000 must turn it off.
        EXPECT_EQ(manager.gameUI->activeSelf(), id != ShippedRoom::kOwnId);
    }
    // Nobody with id 77 is seated, so the call must come back with a log line and no seat to
    // change.
    manager.DisableUser(77);
    EXPECT_TRUE(room.log.Contains("Component not found"));
}

TEST(SeatRules, AnotherPlayerLeavingEmptiesHisSeatAndTheOwnPlayerGoesToTheLobby) {
    ShippedRoom room;
    room.Build(2, {ShippedRoom::Player(1, 0), ShippedRoom::Player(ShippedRoom::kOwnId, 1)});
    std::vector<int> left;
    auto token = Bus().OnLeaveUser.Add([&](int id) { left.push_back(id); });
    room.manager->LeaveUser(1);
    EXPECT_EQ(left, std::vector<int>{1});
    RoomHandler* handler = room.world.FindObjectOfType<RoomHandler>();
    ASSERT_NE(handler, nullptr);
    bool stepEnded = false;
    // The flag is a parameter because a coroutine keeps its parameters in its own frame, while
    // captures would stay in the lambda object.
    auto pending = [](bool& ended) -> engine::Task {
        co_await engine::WaitSeconds(5);
        ended = true;
    };
    handler->StartCoroutine(pending(stepEnded), "SetToDefault");
    room.manager->LeaveUser(ShippedRoom::kOwnId);
    Bus().OnLeaveUser.Remove(token);
    // Six seconds go past the step's five, so a flag that is still false means the step was
    // stopped and not merely waiting.
    room.world.AdvanceSeconds(6);
    EXPECT_FALSE(stepEnded) << "the room handler's pending steps stop with the own leave";
    // The listener was still attached during the own leave, so an event raised by that call would
    // have made this {1, 1000}.
    EXPECT_EQ(left, std::vector<int>{1});
    EXPECT_FALSE(room.manager->HasPlayerController());
    EXPECT_NE(std::find(room.calls.begin(), room.calls.end(), "App.SetLobby texas"),
              room.calls.end());
}

TEST(SeatRules, TheResultSubStateIsRaisedOnlyOnAChangeAndItsEndClearsTheFlights) {
    ShippedRoom room;
    room.Build(2, {ShippedRoom::Player(1, 0), ShippedRoom::Player(2, 1)});
    RoomGameManager& manager = *room.manager;
    std::vector<WinnerCheckState> raised;
    auto token = Bus().OnWinnerPartState.Add([&](WinnerCheckState s) { raised.push_back(s); });
    manager.SetWinnerPart(WinnerCheckState::MoveChipsToUser);
    // Setting the same sub-state again must raise nothing: three calls in this test give two
    // entries.
    manager.SetWinnerPart(WinnerCheckState::MoveChipsToUser);
    manager.MoveFromStackToUserShape(*manager.GetController(1), Decimal(50));
    // One flight has to be under way here, or the empty list at the end would prove nothing.
    ASSERT_EQ(manager.moveToShapeList.size(), 1u);
    manager.SetWinnerPart(WinnerCheckState::TableToDefault);
    Bus().OnWinnerPartState.Remove(token);
    const std::vector<WinnerCheckState> expected = {WinnerCheckState::MoveChipsToUser,
                                                    WinnerCheckState::TableToDefault};
    EXPECT_EQ(raised, expected);
    EXPECT_EQ(manager.winnerCheckState, WinnerCheckState::TableToDefault);
    EXPECT_TRUE(manager.moveToShapeList.empty());  // the play step CheckState cleared them
}

}  // namespace
}  // namespace table_test

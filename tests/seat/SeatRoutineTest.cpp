/*
 * Starts the seat's delayed routines, moves the test clock past their due time and checks what
 * they did to the seat. The cases turn on what changes during the wait: the player leaves, another
 * sits down, the own player is seated, or the result display ends. Each routine runs on the
 * fixture's one seat, so a case frees and refills it before the next begins.
 */
#include <functional>
#include <string>
#include <vector>

#include "SeatFixture.h"

namespace seat_test {
namespace {

using SeatRoutines = SeatFixture;

constexpr double kFrame = 1.0 / 60.0;

// A routine started for one player does nothing once he has left and another player sat down in
// the seat before it was due.
TEST_F(SeatRoutines, ARoutineLeavesASeatAloneThatChangedHandsMeanwhile) {
    struct Case {
        const char* routine;
        std::function<void()> start;
    };
    const std::vector<Case> cases = {
        {"bet growth", [&] { seat->StartCoroutine(seat->UpdateShape(50), "UpdateShape"); }},
        {"pile rebuild", [&] { seat->SetUserChips(50, 0.5f); }},
        {"sit-out look",
         [&] {
             // While the result is displayed, the sit-out look waits. The loop ends the display
             // only after player 4 has sat down, which is just when a leftover routine would grey
             // the wrong player.
             table->winnerState = WinnerState::WinnerShow;
             Bus().SendIncomingMessage(MessageData(IncomingMessage::SitOutNow, 3));
         }},
        {"freeing after stopping",
         [&] { seat->StartCoroutine(seat->WaitAndSetPlaceToDefault(4), "WaitAndSet"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine);
        // The previous case left this at WinnerShowEnd, which would let the sit-out look appear
        // before the seat changes hands.
        table->winnerState = WinnerState::None;
        Occupy(3, 1000);
        c.start();
        // No time passes between the start and the change of player, so the delayed part of the
        // routine is still pending when player 4 sits down.
        seat->SetPlaceToDefault();
        Occupy(4, 500);
        seat->playerState = PlayerState::Play;
        table->winnerState = WinnerState::WinnerShowEnd;
        // 4.5 seconds outlasts the longest wait in the table, the 4 seconds before freeing; a
        // routine that ignored the change would have emptied player 4's seat by then.
        world.AdvanceSeconds(4.5, kFrame);
        EXPECT_EQ(seat->userId, 4);
        EXPECT_EQ(seat->GetShapeData(), Decimal(0));
        EXPECT_TRUE(seat->stack.targetChips->children().empty());
        EXPECT_FALSE(seat->afkState->activeSelf());
        EXPECT_EQ(seat->identity.photo->GetComponent<engine::ui::Image>()->material,
                  engine::ui::Material::Default);
        EXPECT_TRUE(seat->stack.money->gameObject().activeSelf());
        EXPECT_EQ(seat->stack.money->text, "500");
        seat->SetPlaceToDefault();
        world.RunFrames(1, kFrame);
    }
}

TEST_F(SeatRoutines, FreeingAnEmptySeatLaterWritesNoNamelessLine) {
    seat->SetPlaceToDefault();
    // Freeing later normally announces the player by name at the start of the wait. An empty seat
    // has no name to give, so the chat must stay empty both at once and after the 3 seconds.
    seat->StartCoroutine(seat->WaitAndSetPlaceToDefault(3), "WaitAndSetPlaceToDefault");
    EXPECT_TRUE(chat.empty());
    world.AdvanceSeconds(3.1, kFrame);
    EXPECT_TRUE(chat.empty());
    EXPECT_EQ(seat->userId, 0);
    EXPECT_TRUE(seat->identity.buttonPlay->activeSelf());
}

TEST_F(SeatRoutines, FreeingASeatLaterHidesItWhileTheOwnPlayerIsSeated) {
    for (const bool ownSeated : {false, true}) {
        SCOPED_TRACE(ownSeated);
        seatObject->SetActive(true);
        Occupy(3, 1000);
        table->playerController.Reset();
        if (ownSeated) table->playerController = &BuildSeat("OwnSeat");
        // Set beforehand so that the reset at the end of the wait can be seen.
        seat->isDisable = true;
        chat.clear();
        seat->StartCoroutine(seat->WaitAndSetPlaceToDefault(4), "WaitAndSetPlaceToDefault");
        // The line is sent when the routine starts, before the 4-second wait, while the seat still
        // knows its player's name.
        ASSERT_EQ(chat.size(), 1u);
        EXPECT_EQ(chat[0].name.value_or(""), "Player3");
        EXPECT_EQ(chat[0].text, "stopped playing");
        world.AdvanceSeconds(4.1, kFrame);
        EXPECT_EQ(seat->userId, 0);
        EXPECT_FALSE(seat->isDisable);
        EXPECT_EQ(seat->playerState, PlayerState::None);
        EXPECT_EQ(seatObject->activeSelf(), !ownSeated);
    }
}

TEST_F(SeatRoutines, ASitOutShowsOnceTheResultDisplayHasEnded) {
    Occupy(3, 1000);
    seat->playerState = PlayerState::Play;
    table->winnerState = WinnerState::WinnerShowEnd;
    Bus().SendIncomingMessage(MessageData(IncomingMessage::SitOut, 3));
    EXPECT_TRUE(seat->afkState->activeSelf()) << "between hands: at once";
    EXPECT_FALSE(seat->stack.money->gameObject().activeSelf());
    EXPECT_EQ(seat->identity.photo->GetComponent<engine::ui::Image>()->material,
              engine::ui::Material::Greyscale);
    world.AdvanceSeconds(2.1, kFrame);
    EXPECT_FALSE(seat->afkState->activeSelf()) << "the marker shows for two seconds";
    EXPECT_TRUE(seat->stack.money->gameObject().activeSelf());

    seat->SetPlaceToDefault();
    Occupy(3, 1000);
    seat->playerState = PlayerState::Play;
    // While the result is displayed, the player's state changes at once but the look is held back.
    // Sitting back before the display ends must cancel the pending look, or the marker would
    // appear on a player who has returned.
    table->winnerState = WinnerState::WinnerShow;
    Bus().SendIncomingMessage(MessageData(IncomingMessage::SitOutNow, 3));
    world.AdvanceSeconds(1, kFrame);
    EXPECT_FALSE(seat->afkState->activeSelf()) << "the result display still runs";
    EXPECT_EQ(seat->playerState, PlayerState::SitOut);
    Bus().SendIncomingMessage(MessageData(IncomingMessage::SitBack, 3));
    table->winnerState = WinnerState::WinnerShowEnd;
    world.AdvanceSeconds(1, kFrame);
    EXPECT_FALSE(seat->afkState->activeSelf()) << "sitting back cancelled it";
    EXPECT_EQ(seat->playerState, PlayerState::SitIn);

    table->winnerState = WinnerState::None;
    Bus().SendIncomingMessage(MessageData(IncomingMessage::SitOut, 3));
    EXPECT_EQ(seat->playerState, PlayerState::SitOutNextRound) << "during a hand: next round";
}

}  // namespace
}  // namespace seat_test

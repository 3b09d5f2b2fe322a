// A table built again during the own turn, on the client's own scenes over loopback against the
// development server's heads-up table, headless, with the dealer's shuffles and computer player
// seeded and the deck stacked: facing the computer player's raise, the room's snapshot comes
// again after the client slept and woke and the raise panel starts at the least raise the dealer
// takes; its box says that it holds what the raise adds to the call, which the request sends.
#include <gtest/gtest.h>

#include "application/ApplicationManager.h"
#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "engine/ui/Text.h"
#include "net/ConnectionManager.h"
#include "support/SeatedRoad.h"
#include "table/RoomGameManager.h"
#include "table/SliderDataController.h"
#include "table/UserViewController.h"

namespace {

// Seven-two for the guest, aces for the computer player on the button, who raises with them
// before the flop.
constexpr const char* kAces =
    "SEVEN_CLUBS ACE_SPADES TWO_DIAMONDS ACE_HEARTS THREE_CLUBS ACE_DIAMONDS ACE_CLUBS KING_SPADES "
    "FOUR_HEARTS NINE_HEARTS FIVE_SPADES JACK_DIAMONDS";

class RejoinRoadTest : public testsupport::SeatedRoadTest {
  protected:
    RejoinRoadTest() : SeatedRoadTest({"--seed", "11"}) {}
};

TEST_F(RejoinRoadTest, FacingARaiseTheRebuiltTableStartsTheRaiseAtTheLeastRaise) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    CountOwnTurns();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ASSERT_EQ(HookWithBody(std::string("/__control/deck?room=") + kHeadsUpRoom, kAces), 200);
    Application()->PutInRoom(kHeadsUpRoom, Decimal(1000), "", "poker");
    ASSERT_TRUE(RunUntil([] { return Table() && Table()->playerController; })) << log.All();
    ASSERT_TRUE(WaitForOwnTurn()) << log.All();
    ASSERT_TRUE(Shown(Table()->Raise)) << "the computer player raised: the guest may raise again";

    // The client sleeps and wakes: the channel closes, the road runs again, and the player
    // comes back to his room, whose snapshot has his turn in it; the table is built anew.
    world.NotifyPause(true);
    world.NotifyPause(false);
    ASSERT_TRUE(RunUntil([&] { return !Table() && StartScreenFilled(); })) << log.All();
    Provider::Instance()->ConnectionManager()->GetJoinRoom(kHeadsUpRoom, "", "poker");
    ASSERT_TRUE(RunUntil([&] { return Table() && Table()->roomIsInit && OwnTurnShown(); }))
        << log.All();
    const GameInfo& game = *PlayerHolder::Instance()->gameInfo;
    ASSERT_GT(game.lastRaiseAmount, game.smallBet) << "the computer player raised by more";

    RoomGameManager& table = *Table();
    ASSERT_TRUE(Shown(table.Raise));
    Tap(*table.Raise);
    SliderDataController& amount = *SliderDataController::Instance();
    EXPECT_EQ(amount.sliderState, SliderState::Raise);
    EXPECT_EQ(amount.minAmount, game.lastRaiseAmount);
    EXPECT_EQ(amount.amount, game.lastRaiseAmount) << "the panel starts at the least raise";
    // The box says which amount it holds: what the raise adds to the bet it calls.
    engine::GameObject& box = *amount.meshRaise->gameObject().parent();
    EXPECT_EQ(box.FindChild("Caption")->GetComponent<engine::ui::Text>()->text, "RAISE BY");
    EXPECT_EQ(amount.meshRaise->text.rfind(amount.amount.ToString(), 0), 0u) << amount.meshRaise->text;
    engine::GameObject* send = amount.raiseSlider->gameObject().parent()->FindChild("Raise");
    ASSERT_NE(send, nullptr);
    const Decimal called = game.lastBetAmount;
    const Decimal by = amount.amount;
    ASSERT_TRUE(TapAndAnswered(*send, "/poker/game/raise"))
        << "the dealer takes the raise\n"
        << log.All();
    // The own bet is the bet called and the amount the box read.
    ASSERT_TRUE(RunUntil([&] { return table.playerController->GetShapeData() == called + by; }))
        << table.playerController->GetShapeData().ToString() << " for "
        << (called + by).ToString();
}

}  // namespace

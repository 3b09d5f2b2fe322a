#include <string>
#include <vector>

#include "SeatFixture.h"

namespace seat_test {
namespace {

using BetPile = SeatFixture;

constexpr double kFrame = 1.0 / 60.0;

// A bet schedules the pile rebuild and then, through the flying chips, the bet's growth; the
// pile is the new bet whichever of the two resumes first.
TEST_F(BetPile, ABetsPileAndGrowthAgreeWhicheverResumesFirst) {
    for (const float pileDelay : {0.45f, SeatChips::kBetLandingSeconds, 0.55f}) {
        SCOPED_TRACE(pileDelay);
        Occupy(3, 1000);
        seat->SetShapeData(20);
        seat->SetUserChips(50, pileDelay);
        seat->StartCoroutine(seat->UpdateShape(50), "UpdateShape");
        world.AdvanceSeconds(0.6, kFrame);
        EXPECT_EQ(seat->GetShapeData(), Decimal(70));
        EXPECT_EQ(seat->stack.shapeData->text, "70");
        EXPECT_EQ(Pile(*seat->stack.targetChips), PileFor(70));
        seat->DisableUserShape();
        seat->DisableUserChips();
        world.RunFrames(1, kFrame);
    }
}

// Two bets of one seat in one batch (a blind, then a call): each step lands with the others in
// the same frame, and the pile and the text end at the whole bet.
TEST_F(BetPile, TwoBetsOfOneBatchEndAtTheWholeBet) {
    Occupy(3, 1000);
    Act(table->State(), MessageData(IncomingMessage::SmallBlind, 3, 10));
    Act(table->State(), MessageData(IncomingMessage::Call, 3, 30));
    world.AdvanceSeconds(0.6, kFrame);
    EXPECT_EQ(seat->GetUserStack(), Decimal(960));
    EXPECT_EQ(seat->GetShapeData(), Decimal(40));
    EXPECT_EQ(seat->stack.shapeData->text, "40");
    EXPECT_EQ(Pile(*seat->stack.targetChips), PileFor(40));
}

}  // namespace
}  // namespace seat_test

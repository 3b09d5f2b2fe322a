// The raise panel at the dealer's heads-up table in a real window: the seated guest, on his turn,
// clicks the action row's Raise with the mouse; the raise panel takes the row's place, a click
// along its slider sets the amount on whole steps, and what the window shows is saved as a
// picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "WindowRoad.h"
#include "application/ApplicationManager.h"
#include "engine/object/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "table/RoomGameManager.h"
#include "table/SliderDataController.h"

namespace {

class RaisePanelWindowTest : public WindowRoadTest {
  protected:
    RaisePanelWindowTest() : WindowRoadTest("Poker raise test") {}
};

TEST_F(RaisePanelWindowTest, TheRaisePanelOpensInTheRowAndItsSliderSetsTheAmount) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    // The heads-up table, seated with 1,000 chips; a big blind of 50.
    Application()->PutInRoom("103", Decimal(1000), "", "poker");
    const auto raiseOffered = [] {
        RoomGameManager* table = RoomGameManager::Instance();
        return table && table->userMove && table->Raise && table->Raise->activeInHierarchy();
    };
    ASSERT_TRUE(RunUntil(raiseOffered)) << log.All();
    RoomGameManager& table = *RoomGameManager::Instance();
    ASSERT_TRUE(Click(*table.Raise));
    SliderDataController& amount = *SliderDataController::Instance();
    ASSERT_TRUE(RunUntil([&] { return amount.raiseSlider->gameObject().activeInHierarchy(); }))
        << log.All();
    EXPECT_FALSE(table.Raise->activeSelf()) << "the row gave way to the panel";

    // A click at two fifths of the slider.
    engine::GameObject& slider = amount.raiseSlider->gameObject();
    const engine::ui::Rect track = engine::ui::RectOf(slider)->WorldRect();
    ASSERT_TRUE(ClickAt(track.x + track.width * 0.4f, track.y + track.height / 2));
    ASSERT_TRUE(RunUntil([&] { return amount.amount > amount.minAmount; })) << log.All();
    world.RunFrames(3);
    EXPECT_LT(amount.amount, amount.maxAmount);
    EXPECT_EQ(amount.amount, (amount.amount / Decimal(25)).Truncate() * Decimal(25));
    EXPECT_EQ(amount.meshRaise->text.rfind(amount.amount.ToString(), 0), 0u)
        << amount.meshRaise->text;

    EXPECT_TRUE(SavePicture("table-raise.png"));
}

}  // namespace

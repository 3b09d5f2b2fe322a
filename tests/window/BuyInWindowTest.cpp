// The buy-in window at the dealer's table in a real window: the guest joins a cash table, taps a
// free seat's SIT button with the mouse and the buy-in window opens over the table at the top of
// the room's range; what the window shows is saved as a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "WindowRoad.h"
#include "core/Provider.h"
#include "engine/ui/RectTransform.h"
#include "net/ConnectionManager.h"
#include "table/RoomGameManager.h"
#include "table/SitDownController.h"
#include "table/UserViewController.h"

namespace {

class BuyInWindowTest : public WindowRoadTest {
  protected:
    BuyInWindowTest() : WindowRoadTest("Poker buy-in test") {}
};

TEST_F(BuyInWindowTest, ATapOnAFreeSeatOpensTheBuyInOverTheTable) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();  // a promotion would cover the free seat
    Provider::Instance()->ConnectionManager()->GetJoinRoom("101", "", "poker");
    ASSERT_TRUE(RunUntil([] {
        RoomGameManager* table = RoomGameManager::Instance();
        return table && table->roomIsInit;
    })) << log.All();
    world.RunFrames(30);  // the seats' photos and the dealt cards settle

    engine::GameObject* sit = nullptr;
    for (SitDown* control : world.FindObjectsOfType<SitDown>())
        if (control->controller && control->controller->userId == 0) sit = &control->gameObject();
    ASSERT_NE(sit, nullptr) << "the table has a free seat";
    ASSERT_TRUE(Click(*sit));
    ASSERT_TRUE(RunUntil([&] { return world.FindObjectOfType<SitDownController>() != nullptr; }))
        << log.All();
    world.RunFrames(3);
    const SitDownController& buyIn = *world.FindObjectOfType<SitDownController>();
    EXPECT_EQ(buyIn.rate, Decimal(2000));
    EXPECT_EQ(buyIn.textBalance->text, "$ 25,000");

    EXPECT_TRUE(SavePicture("table-buyin.png"));
}

}  // namespace

// The seat menu at the dealer's starter table in a real window: the seated guest sends a gift to a
// computer player, which lands on that player's seat, then clicks another player's photo with the
// mouse; the menu opens over that seat with the entries that fit him, and what the window shows
// is saved as a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "WindowRoad.h"
#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "net/ConnectionManager.h"
#include "table/RoomButtonsController.h"
#include "table/RoomGameManager.h"
#include "table/UserMenuController.h"
#include "table/UserViewController.h"

namespace {

class SeatMenuWindowTest : public WindowRoadTest {
  protected:
    SeatMenuWindowTest() : WindowRoadTest("Poker seat menu test", {"--seed", "7"}) {}

    // The shown seats of the computer players, in slot order.
    static std::vector<UserViewController*> OtherSeats() {
        RoomGameManager* table = RoomGameManager::Instance();
        std::vector<UserViewController*> seats;
        if (!table || !table->playerController) return seats;
        for (std::size_t slot = 0; slot < table->placesGame.size(); ++slot) {
            UserViewController* view = table->ViewOfSlot(static_cast<int>(slot));
            if (view && view->userId != 0 && view != table->playerController.Get() &&
                view->gameObject().activeInHierarchy())
                seats.push_back(view);
        }
        return seats;
    }
};

TEST_F(SeatMenuWindowTest, AClickOnAnotherPlayersPhotoOpensTheMenuOverHisSeat) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    // The starter table with three computer players, seated with 1,000 chips.
    Provider::Instance()->ApplicationManager()->PutInRoom("101", Decimal(1000), "", "poker");
    ASSERT_TRUE(RunUntil([] { return OtherSeats().size() >= 2; })) << log.All();
    std::vector<UserViewController*> others = OtherSeats();
    engine::Ref<UserViewController> presented = others[0];
    engine::Ref<UserViewController> target = others[1];

    Provider::Instance()->ConnectionManager()->SendGift(std::to_string(presented->userId), "1",
                                                        PlayerHolder::Instance()->gameInfo->gameId);
    ASSERT_TRUE(RunUntil([&] {
        return presented && !presented->identity.giftPlace->children().empty();
    })) << log.All();

    // The promotions open over the table a moment after the start; the player closes them.
    ASSERT_TRUE(ClosePromotions()) << log.All();

    UserMenuController& menu = *target->userMenu->GetComponent<UserMenuController>();
    // The seat opens no menu during the own turn: click again after it, once the click before
    // has reached the window (a second press on an open menu would close it).
    const auto opened = [&] {
        if (menu.isOpen) return true;
        RoomButtonsController* bar = RoomButtonsController::Instance();
        if (!bar || bar->blockClick || !target) return false;
        if (!Click(*target->identity.userPhoto)) return false;
        if (!RunUntil([&] { return MouseReleased(); })) return false;
        world.RunFrames(1);
        return menu.isOpen;
    };
    ASSERT_TRUE(RunUntil(opened)) << log.All();
    world.RunFrames(3);
    ASSERT_TRUE(menu.isOpen);
    EXPECT_TRUE(menu.sendGiftButton->activeSelf());
    EXPECT_TRUE(menu.openProfileButton->activeSelf());
    EXPECT_TRUE(menu.addToBuddyButton->activeSelf());
    EXPECT_TRUE(menu.blockInChat->activeSelf());
    EXPECT_FALSE(menu.unBlockInChat->activeSelf());

    EXPECT_TRUE(SavePicture("table-seat-menu.png"));
}

}  // namespace

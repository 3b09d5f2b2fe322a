// The gift shop at the dealer's starter table in a real window: the seated guest clicks a
// computer player's photo, the menu's gift entry, and a gift of the shop with the mouse; the gift
// lands on that player's seat. The shop is saved as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WindowRoad.h"
#include "core/Provider.h"
#include "economy/GiftShop.h"
#include "engine/ui/Graphic.h"
#include "support/StarterTable.h"
#include "table/RoomButtonsController.h"
#include "table/RoomGameManager.h"
#include "table/UserMenuController.h"
#include "table/UserViewController.h"
#include "ui/PopupViewManager.h"

namespace {

using testsupport::ComputerPlayerSeat;

class GiftShopWindowTest : public WindowRoadTest {
  protected:
    GiftShopWindowTest() : WindowRoadTest("Poker gift shop test", {"--seed", "7"}) {}

    // Clicks the object while it is shown, once the table takes clicks and the one before has
    // reached the window, until `done` holds.
    bool ClickUntil(engine::GameObject& object, const std::function<bool()>& done) {
        engine::Ref<engine::GameObject> target(&object);
        return RunUntil([&] {
            if (done()) return true;
            RoomButtonsController* bar = RoomButtonsController::Instance();
            if (!bar || bar->blockClick || !target || !target->activeInHierarchy()) return false;
            if (!Click(*target) || !RunUntil([&] { return MouseReleased(); })) return false;
            world.RunFrames(1);
            return done();
        });
    }
};

TEST_F(GiftShopWindowTest, TheGuestSendsAComputerPlayerAGiftFromTheShop) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    Provider::Instance()->ApplicationManager()->PutInRoom(testsupport::kStarterRoom, Decimal(1000),
                                                          "", "poker");
    ASSERT_TRUE(RunUntil([] { return ComputerPlayerSeat() != nullptr; })) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    engine::Ref<UserViewController> receiver = ComputerPlayerSeat();

    UserMenuController& menu = *receiver->userMenu->GetComponent<UserMenuController>();
    ASSERT_TRUE(ClickUntil(*receiver->identity.userPhoto, [&] { return menu.isOpen; }))
        << log.All();
    world.RunFrames(3);
    const auto shop = [&] { return world.FindObjectOfType<GiftShop>(); };
    // The shop is asked for at the click, and may wait for a hand's result display to end.
    const auto asked = [&] {
        const auto& opening = PopupViewManager::Instance()->openedType;
        return shop() || std::find(opening.begin(), opening.end(), "GiftsShop") != opening.end();
    };
    ASSERT_TRUE(ClickUntil(*menu.sendGiftButton, asked)) << log.All();
    ASSERT_TRUE(RunUntil([&] { return shop() != nullptr; })) << log.All();

    // The first page, with every picture loaded.
    ASSERT_TRUE(RunUntil([&] {
        GiftShop* open = shop();
        if (!open || !open->loaded || !open->gameObject().activeInHierarchy()) return false;
        for (const auto& frame : open->giftFrames)
            if (frame->gameObject().activeSelf() &&
                (!frame->photo->sprite || frame->photo->sprite == frame->defaultSprite))
                return false;
        return true;
    })) << log.All();
    world.RunFrames(3);
    EXPECT_EQ(shop()->tabs->buttons.size(), 4u);
    EXPECT_TRUE(SavePicture("gift-shop.png"));

    ASSERT_TRUE(ClickUntil(shop()->giftFrames[0]->gameObject(), [&] { return !shop(); }))
        << log.All();
    ASSERT_TRUE(RunUntil([&] {
        return receiver && !receiver->identity.giftPlace->children().empty();
    })) << log.All();
    EXPECT_EQ(Answers("/api/v1/gifts/send").size(), 1u) << "one gift sent";
}

}  // namespace

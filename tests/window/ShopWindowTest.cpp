// The shop in a real window against the development store: the guest opens it from the start
// screen, looks at the chips page and the VIP page, and buys a pack with the mouse; the balance on
// the start screen rises by the pack's chips. The two pages are saved as pictures.
#include <gtest/gtest.h>

#include "WindowRoad.h"
#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "economy/InAppManager.h"
#include "economy/ShopScreens.h"
#include "engine/ui/Text.h"

namespace {

class ShopWindowTest : public WindowRoadTest {
  protected:
    ShopWindowTest() : WindowRoadTest("Poker shop test") {}

    static InAppManager* Store() { return Provider::Instance()->InAppManager(); }
    static Decimal Balance() { return PlayerHolder::Instance()->userInfo()->balance; }
};

TEST_F(ShopWindowTest, TheGuestOpensTheShopLooksAtBothPagesAndBuysAPack) {
    addresses.developmentServer = server.BaseUrl();
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ASSERT_TRUE(RunUntil([] { return Store() && Store()->IsInitialized(); })) << log.All();

    engine::GameObject* opener = world.Find("BuyChips");
    ASSERT_NE(opener, nullptr);
    ASSERT_TRUE(Click(*opener));
    ASSERT_TRUE(RunUntil([&] {
        auto* shop = world.FindObjectOfType<BuyChipsController>();
        return shop && shop->chipsIsInit && shop->vipIsInit;
    })) << log.All();
    world.RunFrames(3);
    BuyChipsController& shop = *world.FindObjectOfType<BuyChipsController>();
    // The smallest pack first, with the store's price on its button.
    ASSERT_FALSE(shop.chipsFrames.empty());
    BuyChipsFrame& first = *shop.chipsFrames[0];
    EXPECT_EQ(first.chipsName->text, "10K CHIPS");
    EXPECT_EQ(first.cost->text, "$0.99");
    EXPECT_TRUE(SavePicture("shop-chips.png"));

    engine::GameObject* vipTab = world.Find("VipTab");
    ASSERT_NE(vipTab, nullptr);
    ASSERT_TRUE(Click(*vipTab));
    ASSERT_TRUE(RunUntil([&] { return shop.vipFrames[1]->gameObject().activeInHierarchy(); }));
    world.RunFrames(3);
    EXPECT_EQ(shop.vipFrames[1]->buyText->text, "BUY GOLD VIP  $14.99");
    EXPECT_TRUE(SavePicture("shop-vip.png"));

    ASSERT_TRUE(Click(*world.Find("ChipsTab")));
    ASSERT_TRUE(RunUntil([&] { return first.gameObject().activeInHierarchy(); }));
    world.RunFrames(2);
    const Decimal before = Balance();
    ASSERT_TRUE(Click(first.buttonBuy->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return Balance() == before + Decimal(10000); })) << log.All();
    EXPECT_EQ(world.FindObjectOfType<BuyChipsController>(), nullptr)
        << "the shop closed at the tap";
}

}  // namespace

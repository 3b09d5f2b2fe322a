// The shop over loopback against the development server, on the client's own scenes: purchases
// made in the development store are validated by the server, which credits them once and sends
// the balance on the player channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/holders/PlayerHolder.h"
#include "economy/ChipTransfers.h"
#include "economy/InAppManager.h"
#include "economy/ShopScreens.h"
#include "engine/ui/Text.h"
#include "support/ClientRoad.h"
#include "ui/ApplicationFlags.h"

namespace {

using Target = InAppManager::Target;

// Every test calls OpenShop before anything else: Buy and Balance use the store and the player
// without a null check, so they may run only once it has returned true. What the client did is
// then read from two sides, the client's own balance and the step log kept by the server.
class ShopRoadTest : public testsupport::ClientRoadTest {
  protected:
    static constexpr const char* kPack = "dev.chips.10k";  // 10000 chips, id "10"
    static constexpr const char* kPackId = "10";

    // Signs in as a guest against the development store and waits for the store to be ready.
    bool OpenShop() {
        // Set ahead of the sign-in, so that whatever reads the address on the way already finds
        // this test's own server.
        addresses.developmentServer = server.BaseUrl();
        if (!SignInAsGuest()) return false;
        // The store becomes ready some frames after the sign-in, so it is polled; a purchase made
        // earlier could meet a store that is not initialised.
        return RunUntil([] { return Store() && Store()->IsInitialized(); });
    }

    // Null while there is no Provider, which lets OpenShop poll it from the first frame on.
    static InAppManager* Store() {
        return Provider::Instance() ? Provider::Instance()->InAppManager() : nullptr;
    }

    static Decimal Balance() { return PlayerHolder::Instance()->userInfo()->balance; }

    // The shop's steps so far, one a line (Shop.h).
    std::vector<std::string> ShopLog() const {
        std::vector<std::string> lines;
        std::istringstream text(
            testsupport::AskHook(server.Port(), "GET", "/__control/shop/log").body);
        // Lines that start with "log " are left out, so the indexes and counts used by the tests
        // cover the remaining steps only.
        for (std::string line; std::getline(text, line);)
            if (!line.starts_with("log ")) lines.push_back(line);
        return lines;
    }
    // Fetches the log afresh on each call. The match is by prefix alone: "validate dev-order-1"
    // would also count an order numbered 10, so a test with that many purchases needs a trailing
    // space.
    std::size_t Count(const std::string& prefix) const {
        const auto lines = ShopLog();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.starts_with(prefix); }));
    }
    // Runs frames until the shop's log holds `count` lines that start with the prefix; the
    // server is asked once every few frames.
    bool RunUntilLogged(const std::string& prefix, std::size_t count) {
        int frames = 0;
        // The modulo is tested first, so the request goes out on calls 8, 16, 24 and so on. More
        // lines than asked for also end the wait; a test that needs an exact number checks Count
        // afterwards.
        return RunUntil([&] { return ++frames % 8 == 0 && Count(prefix) >= count; });
    }
    // With the default target the chips go to the signed-in player.
    bool Buy(const Target& target = {}) { return Store()->buy(kPack, kPackId, target); }
};

TEST_F(ShopRoadTest, ABoughtPackIsCreditedOnceAndConsumedAfterItsValidation) {
    ASSERT_TRUE(OpenShop());
    const Decimal before = Balance();
    ASSERT_TRUE(Buy());
    ASSERT_TRUE(RunUntil([&] { return Balance() == before + Decimal(10000); })) << log.All();
    ASSERT_TRUE(RunUntilLogged("consumed ", 1));
    // Gives a second credit or validation time to arrive before the counts are checked; without
    // these frames a late duplicate would go unseen.
    world.RunFrames(30);
    EXPECT_EQ(Balance(), before + Decimal(10000));
    EXPECT_EQ(Count("credited "), 1u);
    EXPECT_EQ(Count("validate "), 1u);
    EXPECT_FALSE(log.Contains("dev-receipt-")) << "the receipt stays out of the log";
}

TEST_F(ShopRoadTest, APackForAnotherPlayerIsTransferredFirstAndValidatedWithTheTransfersId) {
    ASSERT_TRUE(OpenShop());
    const Decimal before = Balance();
    ASSERT_TRUE(Buy({InAppManager::Purchase::Gift, "1002"}));
    // Consumption is the last step of a purchase, so once it is logged the four lines read below
    // are there too.
    ASSERT_TRUE(RunUntilLogged("consumed ", 1));
    const auto lines = ShopLog();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "charged dev-order-1 dev.chips.10k");
    ASSERT_TRUE(lines[1].starts_with("transfer tr-")) << lines[1];
    // The id starts at index 9, after "transfer ", and runs to the next space. In "transfer tr-5
    // of 10 to 1002" that space is at 13, and 13 - 9 = 4 characters give "tr-5".
    const std::string transfer = lines[1].substr(9, lines[1].find(' ', 9) - 9);
    EXPECT_EQ(lines[1], "transfer " + transfer + " of 10 to 1002");
    EXPECT_EQ(lines[2], "validate dev-order-1 request_id=" + transfer);
    EXPECT_EQ(lines[3], "credited dev-order-1 to 1002");
    EXPECT_EQ(Balance(), before) << "the chips went to the other player";
}

TEST_F(ShopRoadTest, AValidationThatFailsThreeTimesIsPostedAgainAndCreditedOnce) {
    ASSERT_TRUE(OpenShop());
    ASSERT_EQ(Hook("/__control/shop/validation?fail=3"), 200);
    const Decimal before = Balance();
    ASSERT_TRUE(Buy());
    ASSERT_TRUE(RunUntilLogged("consumed ", 1));
    // Failed posts are logged too: three failures and the one that succeeds make four.
    EXPECT_EQ(Count("validate "), 4u);
    EXPECT_EQ(Count("credited "), 1u);
    EXPECT_TRUE(RunUntil([&] { return Balance() == before + Decimal(10000); }));
}

TEST_F(ShopRoadTest, TwoFailingPurchasesKeepTheirOwnCountsAndTheLostOneIsValidatedAtTheNextStart) {
    ASSERT_TRUE(OpenShop());
    // The first purchase's five posts all fail: it stays with the store, unconsumed.
    ASSERT_EQ(Hook("/__control/shop/validation?fail=5"), 200);
    ASSERT_TRUE(Buy());
    ASSERT_TRUE(
        RunUntil([&] { return log.Contains("validation of purchase dev-order-1 failed"); }));
    EXPECT_EQ(Count("validate dev-order-1"), 5u);
    EXPECT_EQ(Count("consumed "), 0u);
    // The second fails three times: its own re-posts carry it through.
    ASSERT_EQ(Hook("/__control/shop/validation?fail=3"), 200);
    // The first purchase must have released its block before the second one is started.
    ASSERT_TRUE(RunUntil([] { return !Store()->blockPush; }));
    ASSERT_TRUE(Buy());
    ASSERT_TRUE(RunUntilLogged("consumed dev-order-2", 1));
    // Three failures and one success again. A count carried over from the first purchase, already
    // at five, would have left no posts for this one.
    EXPECT_EQ(Count("validate dev-order-2"), 4u);
    EXPECT_EQ(Count("credited dev-order-1"), 0u);

    // The next start: the store hands the first purchase over again, and it is validated.
    StoreGuestLogin();
    // Loading the main scene again with the guest login stored plays the next start. The server
    // keeps running, so its log and the counts below span both starts.
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled));
    ASSERT_TRUE(RunUntilLogged("consumed dev-order-1", 1));
    EXPECT_EQ(Count("credited dev-order-1"), 1u);
    // One credit for each order: the second during the first run, the first after the restart.
    EXPECT_EQ(Count("credited "), 2u);
}

TEST_F(ShopRoadTest, ACancelledOrFailedPurchaseLeavesNoBlockAndNoHeldPause) {
    ASSERT_TRUE(OpenShop());
    for (const char* outcome : {"cancel", "fail", "pending"}) {
        SCOPED_TRACE(outcome);
        ASSERT_EQ(Hook(std::string("/__control/shop/purchase?outcome=") + outcome), 200);
        ASSERT_TRUE(Buy());
        // Read before any frame runs, so the flag is seen while the purchase is still open; the
        // wait below then needs both flags released for each outcome.
        EXPECT_TRUE(world.FindObjectOfType<ApplicationFlags>()->closePause);
        ASSERT_TRUE(RunUntil([this] {
            return !Store()->blockPush && !world.FindObjectOfType<ApplicationFlags>()->closePause;
        }));
    }
    ASSERT_TRUE(Buy()) << "the next purchase goes to the store at once";
    ASSERT_TRUE(RunUntilLogged("consumed ", 1));
    EXPECT_EQ(Count("charged "), 2u) << "only the pending one and this one were charged";
}

TEST_F(ShopRoadTest, TheBuyForAPlayerPageAndTheFreeTransferOpenForTheReceiverShown) {
    ASSERT_TRUE(OpenShop());
    economy::OpenChipsShop(world, "1002", "Bob Lee");
    // The page can exist before its packs are filled in, hence the wait for chipsIsInit as well.
    ASSERT_TRUE(RunUntil([this] {
        auto* page = world.FindObjectOfType<ChipsShop>();
        return page && page->chipsIsInit;
    }));
    ChipsShop& page = *world.FindObjectOfType<ChipsShop>();
    // Only the first word of "Bob Lee" is shown.
    EXPECT_EQ(page.playerName->text, "Bob");
    ASSERT_TRUE(page.spetialChips);
    EXPECT_EQ(page.spetialChips->chipsName->text, "150K CHIPS") << "the top pick";
    ASSERT_TRUE(page.chipsFrames[0]);
    // The button is not pressed; its key and target are enough to show that a purchase from this
    // page would be a gift to 1002.
    BuyProduct& smallest = *page.chipsFrames[0]->buttonBuy;
    EXPECT_EQ(smallest.key, kPack);
    EXPECT_EQ(smallest.target.mode, InAppManager::Purchase::Gift);
    EXPECT_EQ(smallest.target.playerId, "1002");
    PopupViewManager::Instance()->ClosePopup();
    world.RunFrames(2);

    // Taken before the offer opens, so the later drop of 500 can only be measured against the
    // untouched balance.
    const Decimal before = Balance();
    economy::OfferFreeTransfer("1002", "Bob");
    ASSERT_TRUE(RunUntil([this] { return world.FindObjectOfType<SendChipsPopUp>() != nullptr; }));
    SendChipsPopUp& send = *world.FindObjectOfType<SendChipsPopUp>();
    EXPECT_EQ(send.middleText->text, "Send 500 poker chips to Bob");
    EXPECT_EQ(send.limitsText->text, "500 chips a gift, 3 of 5 gifts left today");
    send.Click();
    ASSERT_TRUE(RunUntil([&] { return Balance() == before - Decimal(500); }));
    EXPECT_EQ(Count("free transfer to 1002"), 1u);
}

}  // namespace

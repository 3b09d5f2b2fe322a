// The store purchases against a scripted store and a fake HTTP client: what is handed to the
// store, when the pause handling is held off, and which validation replies count.
#include <memory>

#include <nlohmann/json.hpp>

#include "core/holders/DirectoryHolder.h"
#include "economy/InAppManager.h"
#include "engine/platform/FakeInAppStore.h"
#include "net/NetFixture.h"
#include "ui/ApplicationFlags.h"

namespace {

using engine::platform::FakeInAppStore;

// AddComponent needs a Component, so the flags are combined with one to be placed on an object in
// the test world.
class Flags : public engine::Component, public ApplicationFlags {};

// A purchase is named by both code and id, so the pairs matter: "chips.10k" goes with "10" and
// "vip.silver" with "21". The model_id is a separate value and is not what buy gets.
constexpr const char* kList = R"({"success":true,"store":[
  {"id":"10","amount":"10000","code":"chips.10k","price":"0.99"}],"vip":[
  {"id":"21","model_id":"2","code":"vip.silver","price":"7.99"}]})";
// The payload is a recognisable text, so that the log lines can be searched for it after the
// purchases.
constexpr const char* kReceipt =
    R"({"Store":"Fake","TransactionID":"t-1","Payload":"secret-payload-of-the-receipt"})";

class InAppManagerTest : public nettest::NetFixture {
  protected:
    void SetUp() override {
        addresses.account = "https://accounts";
        auto wiring = testsupport::NetWiring(http, webSocket, popups, addresses);
        wiring.addInAppManager = [this](engine::GameObject& object) {
            // The manager takes ownership of the store, so the plain pointer is kept before the
            // move. It may be used only as long as the manager lives.
            auto owned = std::make_unique<FakeInAppStore>();
            store = owned.get();
            // The keys have to equal the codes in kList, because purchases are looked up by them.
            store->products["chips.10k"] = {"chips.10k", "$0.99", "0.99", "USD", true};
            store->products["vip.silver"] = {"vip.silver", "$7.99", "7.99", "USD", true};
            return &object.AddComponent<InAppManager>(std::move(owned));
        };
        // The wiring has to be in place before the Provider is added below, or the manager would
        // not be built around the scripted store.
        Provider::SetWiring(wiring);
        logSink =
            engine::Log::AddSink([this](engine::LogLevel, const std::string&,
                                        const std::string& line) { logLines.push_back(line); });
        engine::Log::SetConsoleEnabled(false);
        provider = &world.CreateObject("Provider").AddComponent<Provider>();
        connection = provider->ConnectionManager();
        shop = provider->InAppManager();
        flags = &world.CreateObject("Application").AddComponent<Flags>();
        // Replies are handed over during a frame, not at once, which is why the tests run a frame
        // after each http.Reply.
        world.AddFrameHook(engine::FrameStage::Input, [this] { http.Pump(); });
        User user;
        user.authToken = "account-token";
        DirectoryHolder::Instance()->user = user;
    }

    // The product list arrives and the store finishes its initialisation.
    void ReadyStore() {
        shop->GetPaymentsResponse(kList);
        // Initialisation does not begin with the list but after a delay; the extra 0.1 seconds
        // carries the clock safely past it. Only then is there an initialisation to finish.
        world.AdvanceSeconds(InAppManager::kInitDelaySeconds + 0.1);
        ASSERT_EQ(store->initializations.size(), 1u);
        store->FinishInitialization();
    }

    // The requests sent to the path so far.
    std::vector<engine::HttpFields> Posted(const std::string& path) const {
        // The whole address is compared, so a closing slash in the path counts. The list covers
        // the entire test so far, and tests that need one step compare the count before and after
        // it.
        std::vector<engine::HttpFields> forms;
        for (const auto& sent : http.Sent())
            if (sent.request.url == "https://accounts" + path) forms.push_back(sent.request.form);
        return forms;
    }

    FakeInAppStore* store = nullptr;
    InAppManager* shop = nullptr;
    Flags* flags = nullptr;
};

TEST_F(InAppManagerTest, OnlyAPurchaseHandedToTheStoreHoldsOffThePauseAndStartsTheBlock) {
    // The two refused attempts must not start the spam block either. If they did, the valid
    // purchase further down would be refused.
    EXPECT_FALSE(shop->buy("chips.10k", "10", {})) << "the store is not ready";
    EXPECT_FALSE(flags->closePause);
    ReadyStore();
    EXPECT_FALSE(shop->buy("chips.unknown", "99", {}));
    EXPECT_FALSE(flags->closePause);
    EXPECT_TRUE(store->started.empty());

    EXPECT_TRUE(shop->buy("chips.10k", "10", {}));
    EXPECT_TRUE(flags->closePause);
    // No time has passed since the last purchase, so a product that is known and available is
    // still refused.
    EXPECT_FALSE(shop->buy("vip.silver", "21", {})) << "the spam block";
    EXPECT_TRUE(Logged("Block from in-app spam filter"));
    ASSERT_EQ(store->started.size(), 1u);
    // One record after four calls to buy: the three refused ones post nothing.
    EXPECT_EQ(Posted("/api/v1/casino/log/").size(), 1u);

    store->FailPurchase("cancelled");
    EXPECT_FALSE(flags->closePause);
    EXPECT_FALSE(shop->blockPush);
    // The clock has not moved since the purchase was started, so this succeeds only because the
    // cancel lifted the block and not because it ran out.
    EXPECT_TRUE(shop->buy("vip.silver", "21", {})) << "a cancel leaves no block";
}

TEST_F(InAppManagerTest, ARestoreSaysThatThisPlatformHasNoneAndOnlyOnceTheStoreIsReady) {
    shop->RestorePurchases();
    EXPECT_TRUE(Posted("/api/v1/casino/log/").empty()) << "no record before the store is ready";
    ReadyStore();
    // Set by hand, so that the check after the call shows the restore itself clearing it, even
    // though the restore fails.
    shop->blockPush = true;
    shop->RestorePurchases();
    EXPECT_FALSE(shop->blockPush);
    const auto records = Posted("/api/v1/casino/log/");
    ASSERT_EQ(records.size(), 1u);
    // The record is JSON text carried in the last field of the form.
    const auto record = nlohmann::json::parse(records[0].back().second);
    EXPECT_EQ(record["step"], "RESTORE_PURCHASES");
    EXPECT_EQ(record["status"],
              "RestorePurchases FAIL. Not supported on this platform. Current = desktop");
}

TEST_F(InAppManagerTest, OnlyAReplyThatReadsAsASuccessValidatesAndConsumes) {
    struct Case {
        const char* reply;
        bool validated;
    };
    // Only the boolean true counts. The string "true", a missing field, a page that is not JSON
    // and an empty body all leave the purchase unconsumed and must not throw.
    const Case cases[] = {{R"({"success":true,"type":"chips"})", true},
                          {R"({"success":"true"})", false},
                          {R"({"success":false})", false},
                          {R"({"type":"chips"})", false},
                          {"<html>502</html>", false},
                          {"", false}};
    ReadyStore();
    int transaction = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Each round starts with a purchase, and the spam block of the previous one has to run out
        // first.
        world.AdvanceSeconds(InAppManager::waitTime + 0.1);
        ASSERT_TRUE(shop->buy("chips.10k", "10", {}));
        // Every round has its own transaction id, so the last consumed id tells whether this
        // round's purchase was consumed and not an earlier one.
        const std::string id = "t-" + std::to_string(++transaction);
        store->Charge(id, kReceipt);
        // Counted after the charge, so this round's first validation request is already included
        // and only a repeated one can raise the number.
        const std::size_t before = Posted("/api/v1/payments/validate/").size();
        ASSERT_GE(before, 1u);
        // The status is 200 in all cases, even for the error page, so the body alone decides.
        http.Reply(http.Last().id, c.reply, 200);
        Frame();
        // The wait is long enough for one repeat: after a failure the count goes from before to
        // before + 1, after a success it stays.
        world.AdvanceSeconds(InAppManager::kRepostSeconds + 0.1);
        const bool consumed = !store->consumed.empty() && store->consumed.back() == id;
        EXPECT_EQ(consumed, c.validated);
        EXPECT_EQ(Posted("/api/v1/payments/validate/").size(), before + (c.validated ? 0 : 1))
            << "a failed validation is posted again";
        // The re-post answered, so that the next case starts clean.
        if (!c.validated) {
            // Without an answer, this purchase would still be pending and could post again during
            // the next round's waits, upsetting its count.
            http.Reply(http.Last().id, R"({"success":true})", 200);
            Frame();
        }
    }
    // The search runs after all rounds, so it covers the lines from successes, failures and
    // repeats alike.
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find("secret-payload-of-the-receipt"), std::string::npos) << line;
}

TEST_F(InAppManagerTest, WhomAPurchaseIsForIsFixedAtTheTapWhateverArrivesAfter) {
    ReadyStore();
    // The receiver travels with the purchase itself, so it has to survive the new list and the
    // restarted initialisation below.
    ASSERT_TRUE(shop->buy("chips.10k", "10", {InAppManager::Purchase::Gift, "1002"}));
    // A product list arriving meanwhile starts the store's initialisation again.
    shop->GetPaymentsResponse(kList);
    // This second initialisation is begun and not finished, so the charge arrives while it is
    // still open.
    world.AdvanceSeconds(InAppManager::kInitDelaySeconds + 0.1);
    store->Charge("t-1", kReceipt);
    const auto transfers = Posted("/api/v1/gifts/send_chips");
    ASSERT_EQ(transfers.size(), 1u);
    const engine::HttpFields expected = {
        {"authToken", "account-token"}, {"user_id", "1002"}, {"id", "10"}};
    // The receiver comes from the tap and the id from the product bought; the store's transaction
    // id is not part of this form.
    EXPECT_EQ(transfers[0], expected);
    EXPECT_TRUE(Posted("/api/v1/payments/validate/").empty()) << "the transfer comes first";
}

}  // namespace

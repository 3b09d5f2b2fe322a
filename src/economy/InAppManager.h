#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/records/Shop.h"
#include "engine/event/Event.h"
#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/platform/InAppStore.h"
#include "net/ConnectionManager.h"
#include "ui/IInAppStore.h"

// The store purchases, on the locator's object: the product list from the account server, the
// platform's store (engine/platform/InAppStore.h) and the report of every charged purchase to
// the account server, which validates the receipt and credits the chips or the VIP tier (the
// balance then arrives on the player channel). A purchase is consumed in the store only once the
// account server has validated it; until then the store keeps it and hands it over again at the
// next initialisation, which reports it again. Each purchase keeps its own count of re-posts,
// and whom it is for travels with it from the tap on.
class InAppManager : public engine::Component,
                     public IInAppStore,
                     public engine::platform::StoreListener {
  public:
    enum class Purchase { Purch = 0, Gift = 1 };
    // Whom a purchase is for: the player himself, or another player (his account id).
    struct Target {
        Purchase mode = Purchase::Purch;
        std::string playerId;
    };

    // The anti-spam block after a purchase is started, in seconds.
    static constexpr double waitTime = 7;
    // The wait before the store is initialised.
    static constexpr double kInitDelaySeconds = 4;
    // A failed report is posted again after this long, at most kMaxReposts times per purchase.
    static constexpr double kRepostSeconds = 3;
    static constexpr int kMaxReposts = 4;
    // The platform the product list and the validations name.
    static constexpr const char* kPlatform = "android";
    // The message of a shop opener when the store could not initialise for another reason than
    // having none.
    static constexpr const char* kStoreNotReady =
        "The store is not available now. Please try again later.";

    explicit InAppManager(
        std::unique_ptr<engine::platform::InAppStore> store = engine::platform::MakeDesktopStore());
    ~InAppManager() override;

    // The product list last received; absent until the first answer.
    std::optional<InappSettings> inApSettings;
    // Raised after a product list has replaced inApSettings, before the store is initialised
    // with it: the shop pages not yet filled fill.
    engine::Event<> ProductListArrived;
    bool blockPush = false;
    double startWaitTime = 0;

    bool IsInitialized() const override;
    void Init() override;
    void OpenWhenReady(std::function<void()> open) override;

    // Asks the account server for the product list.
    void GetPayments();
    void GetPaymentsResponse(const std::string& reply);

    // The store's localized price text of a product ("" when the store has none).
    std::string PriceText(const std::string& code) const;

    // The buy control: starts the store purchase of `code` (the store's id) for the account
    // server's product `productId` and the target. True when the purchase was handed to the
    // store; only then is the application's pause handling held off until it ends.
    bool buy(const std::string& code, const std::string& productId, const Target& target);

    // Restores earlier purchases where the platform's store needs asking for them. This store
    // hands every unconsumed purchase over again at each initialisation, so a restore reports
    // that it is not supported here (a log line and the server log record "RESTORE_PURCHASES");
    // before the store is initialised it only logs. Nothing in the client calls it.
    void RestorePurchases();
    // The platform a restore names.
    static constexpr const char* kRunningPlatform = "desktop";

    // The store's answers.
    void OnStoreInitializeFailed(const std::string& reason) override;
    void OnStorePurchase(const engine::platform::StorePurchase& purchase) override;
    void OnStorePurchaseFailed(const std::string& code, const std::string& reason) override;
    void OnStorePurchaseDeferred(const std::string& code) override;
    void OnStoreInitialized() override;

  private:
    // One charged purchase on its way to the account server.
    struct Report {
        ConnectionManager::BuyData data;
        Target target;
        std::string productId;
        std::string transactionId;
    };

    engine::Task WaitAndInit(double delay);
    void InitializePurchasing();
    bool BuyProductID(const std::string& code, const std::string& tag);
    engine::Task ActionToDefault();
    engine::Task ReportPurchase(Report report);
    void SendLog(const std::string& key, std::optional<std::string> step,
                 std::optional<std::string> status = std::nullopt) const;
    void SetClosePause(bool on);
    // The shop openers that wait for the store, and the start screen's note, dropped with the
    // message when the store cannot initialise.
    void DropWaiting(const std::string& message);

    std::unique_ptr<engine::platform::InAppStore> store_;
    std::vector<std::function<void()>> waiting_;
    // The purchases being reported, by transaction id: a purchase handed over again meanwhile is
    // not reported twice.
    std::set<std::string> reporting_;
};

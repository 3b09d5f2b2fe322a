#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Tracked.h"

namespace engine {
class HttpClient;
}

namespace engine::platform {

// A product as the store sells it.
struct StoreProduct {
    std::string code;       // the store's product id
    std::string priceText;  // the localized price ("$4.99")
    std::string price;      // the price as a plain decimal ("4.99")
    std::string currency;   // ISO 4217 ("USD")
    bool available = true;  // can be bought now
};

// A purchase the store has charged: it stays with the store, and is handed over again at every
// initialisation, until it is consumed.
struct StorePurchase {
    std::string code;
    std::string transactionId;
    // The receipt as the store gives it: JSON with "Store", "TransactionID" and "Payload".
    std::string receipt;
    // The text the buyer attached when the purchase started, handed back with it.
    std::string tag;
};

// Hears the store's answers, on the main thread.
class StoreListener {
  public:
    virtual void OnStoreInitializeFailed(const std::string& reason) = 0;
    // A charged purchase, new or left unconsumed from before.
    virtual void OnStorePurchase(const StorePurchase& purchase) = 0;
    // The purchase did not happen: it failed or the buyer cancelled it.
    virtual void OnStorePurchaseFailed(const std::string& code, const std::string& reason) = 0;
    // The payment is not settled yet: the purchase comes through OnStorePurchase once it is (at
    // the latest at a later initialisation).
    virtual void OnStorePurchaseDeferred(const std::string& code) = 0;
    virtual void OnStoreInitialized() = 0;

  protected:
    ~StoreListener() = default;
};

// The platform's app store.
class InAppStore {
  public:
    virtual ~InAppStore() = default;

    // False where the platform has no store: its initialisation fails at once.
    virtual bool Exists() const { return true; }

    // Asks for the products of these codes. The listener (which outlives the store) hears, now
    // or later, OnStoreInitialized or OnStoreInitializeFailed, and after OnStoreInitialized
    // every purchase not yet consumed.
    virtual void Initialize(std::vector<std::string> codes, StoreListener& listener) = 0;
    virtual bool IsReady() const = 0;
    virtual std::optional<StoreProduct> Product(std::string_view code) const = 0;
    // Shows the purchase screen of the product; false when the store is not ready or has no such
    // product for sale. The tag comes back with the purchase.
    virtual bool Purchase(std::string_view code, std::string_view tag) = 0;
    // The purchase is delivered: the store forgets it.
    virtual void Consume(std::string_view transactionId) = 0;
};

// The store of this computer: there is none. Every initialisation fails at once with
// kStoreUnavailable.
std::unique_ptr<InAppStore> MakeDesktopStore();
inline constexpr std::string_view kStoreUnavailable =
    "Purchases are not available on this computer";

// The store of the development server at `base` ("http://127.0.0.1:8080"): its products are
// the server's shop list, and its purchases complete, fail, are cancelled or stay pending as the
// server's control hooks say.
std::unique_ptr<InAppStore> MakeDevelopmentStore(engine::HttpClient& http, std::string base);

}  // namespace engine::platform

#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/InAppStore.h"

namespace engine::platform {

// For tests: the test decides when the initialisation and each purchase end, and reads what was
// asked of the store.
class FakeInAppStore final : public InAppStore {
  public:
    // The products the store sells once initialised, by code.
    std::map<std::string, StoreProduct, std::less<>> products;
    // Charged purchases not yet consumed, handed over at each initialisation.
    std::vector<StorePurchase> unconsumed;

    std::vector<std::vector<std::string>> initializations;
    // The purchases started: code and tag.
    std::vector<std::pair<std::string, std::string>> started;
    std::vector<std::string> consumed;

    void Initialize(std::vector<std::string> codes, StoreListener& listener) override {
        listener_ = &listener;
        initializations.push_back(std::move(codes));
    }
    bool IsReady() const override { return ready_; }
    std::optional<StoreProduct> Product(std::string_view code) const override {
        auto found = products.find(code);
        if (!ready_ || found == products.end()) return std::nullopt;
        return found->second;
    }
    bool Purchase(std::string_view code, std::string_view tag) override {
        if (!Product(code)) return false;
        started.emplace_back(code, tag);
        return true;
    }
    void Consume(std::string_view transactionId) override {
        consumed.emplace_back(transactionId);
        std::erase_if(unconsumed,
                      [&](const StorePurchase& p) { return p.transactionId == transactionId; });
    }

    // The store's answers, as the test scripts them.
    void FinishInitialization() {
        ready_ = true;
        listener_->OnStoreInitialized();
        for (const StorePurchase& purchase : std::vector<StorePurchase>(unconsumed))
            listener_->OnStorePurchase(purchase);
    }
    void FailInitialization(const std::string& reason) {
        listener_->OnStoreInitializeFailed(reason);
    }
    // Charges the last purchase started: it stays unconsumed until the listener consumes it.
    void Charge(std::string transactionId, std::string receipt) {
        const auto& [code, tag] = started.back();
        unconsumed.push_back({code, std::move(transactionId), std::move(receipt), tag});
        listener_->OnStorePurchase(unconsumed.back());
    }
    void FailPurchase(const std::string& reason) {
        listener_->OnStorePurchaseFailed(started.back().first, reason);
    }

  private:
    StoreListener* listener_ = nullptr;
    bool ready_ = false;
};

}  // namespace engine::platform

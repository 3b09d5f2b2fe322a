// The desktop has no app store.
#include "engine/platform/InAppStore.h"

namespace engine::platform {

namespace {

// Stands in for a store where none exists: initialising reports kStoreUnavailable to the listener
// before the call returns, no product is ever found, and a purchase is refused with false, so no
// later callback follows and consuming does nothing.
class DesktopStore final : public InAppStore {
  public:
    bool Exists() const override { return false; }
    void Initialize(std::vector<std::string>, StoreListener& listener) override {
        listener.OnStoreInitializeFailed(std::string(kStoreUnavailable));
    }
    bool IsReady() const override { return false; }
    std::optional<StoreProduct> Product(std::string_view) const override { return std::nullopt; }
    bool Purchase(std::string_view, std::string_view) override { return false; }
    void Consume(std::string_view) override {}
};

}  // namespace

std::unique_ptr<InAppStore> MakeDesktopStore() {
    return std::make_unique<DesktopStore>();
}

}  // namespace engine::platform

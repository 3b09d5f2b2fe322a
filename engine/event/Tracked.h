#pragma once

#include <memory>

namespace engine {

// Something whose end others can observe without owning it: handles and event subscriptions
// hold a weak watch and read the thing as absent once its life has ended.
class Tracked {
  public:
    Tracked() : life_(std::make_shared<char>(0)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

    std::weak_ptr<void> Watch() const { return life_; }
    bool IsAlive() const { return life_ != nullptr; }

  protected:
    void EndLife() { life_.reset(); }

  private:
    std::shared_ptr<char> life_;
};

}  // namespace engine

#pragma once

#include <functional>

// The app store's readiness as the shop's openers use it; the store component implements it,
// and the openers find it among the loaded objects.
class IInAppStore {
  public:
    // The store's product catalogue has been initialised.
    virtual bool IsInitialized() const = 0;
    // Starts the store's initialisation; once done, the store opens the chips shop when the start
    // screen asked for it (StartScreenUserData::openBeforeInitInApp).
    virtual void Init() = 0;
    // Runs `open` now when the store is ready, else once it is; when the store cannot
    // initialise, every waiting opener is dropped and the player told. `open` checks that what
    // it opens from is still there.
    virtual void OpenWhenReady(std::function<void()> open) = 0;

  protected:
    ~IInAppStore() = default;
};

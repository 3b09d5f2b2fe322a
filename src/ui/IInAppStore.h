#pragma once

// The app store's initialisation as the promotion popup uses it; the store component implements
// it, and the popup finds it among the loaded objects.
class IInAppStore {
  public:
    // The store's product catalogue has been initialised.
    virtual bool IsInitialized() const = 0;
    // Starts the store's initialisation; once done, the store opens the chips shop when the start
    // screen asked for it (StartScreenUserData::openBeforeInitInApp).
    virtual void Init() = 0;

  protected:
    ~IInAppStore() = default;
};

#pragma once

#include "engine/object/Component.h"
#include "ui/IInAppStore.h"

// The app store's purchases, on the locator's object. The desktop build has no app store: the
// product catalogue is never initialised, and each initialisation fails at once.
class InAppManager : public engine::Component, public IInAppStore {
  public:
    static constexpr const char* kStoreNotReady = "THE STORE IS NOT READY";

    bool IsInitialized() const override { return false; }
    void Init() override;
    // The store could not initialise: a chips page the start screen keeps for it will not open,
    // so the request is dropped and the player told.
    void OnInitializeFailed();
};

#pragma once

#include "engine/object/Component.h"
#include "ui/IInAppStore.h"

// The app store's purchases, on the locator's object. The desktop build has no app store: the
// product catalogue is never initialised, and asking for it says so in the log.
class InAppManager : public engine::Component, public IInAppStore {
  public:
    bool IsInitialized() const override { return false; }
    void Init() override;
};

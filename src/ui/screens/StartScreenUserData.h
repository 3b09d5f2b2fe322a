#pragma once

#include "core/Singleton.h"

// The start screen's player panel; its instance is absent while the start screen is not built.
class StartScreenUserData : public SingletonCustom<StartScreenUserData> {
  public:
    // Set by a caller that wants the chips shop before the store is initialised; the store opens
    // the shop and clears it when its initialisation completes.
    bool openBeforeInitInApp = false;
};

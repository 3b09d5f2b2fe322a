#include "ui/BuyChipsPage.h"

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "ui/IInAppStore.h"
#include "ui/PopupViewManager.h"
#include "ui/screens/StartScreenUserData.h"

BuyChipsOpening OpenBuyChipsPage(engine::World& world) {
    IInAppStore* store = world.FindObjectOfType<IInAppStore>();
    if (store && store->IsInitialized()) {
        if (PopupViewManager* popups = PopupViewManager::Instance())
            popups->OpenPopup(WindowType::BuyChips, WindowState::BuyChips, {});
        return BuyChipsOpening::Opened;
    }
    StartScreenUserData* startScreen = StartScreenUserData::Instance();
    if (!startScreen) return BuyChipsOpening::NoStartScreen;
    startScreen->openBeforeInitInApp = true;
    if (store) {
        store->Init();
    } else {
        engine::Log::Error("no app store to initialise");
    }
    return BuyChipsOpening::Deferred;
}

/*
 * Asks the store component whether it is ready, then either opens the page through
 * PopupViewManager or leaves the request with the part that will see the store become ready.
 */
#include "ui/BuyChipsPage.h"

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "ui/IInAppStore.h"
#include "ui/PopupViewManager.h"
#include "ui/screens/StartScreenUserData.h"

BuyChipsOpening OpenBuyChipsPage(engine::World& world) {
    IInAppStore* store = world.FindObjectOfType<IInAppStore>();
    if (!store) {
        engine::Log::Error("no app store to open the chips page");
        return BuyChipsOpening::NoStore;
    }
    // Looks the manager up when it runs, which may be well after this call.
    const auto open = [] {
        if (PopupViewManager* popups = PopupViewManager::Instance())
            popups->OpenPopup(WindowType::BuyChips, WindowState::BuyChips, {});
    };
    if (store->IsInitialized()) {
        open();
        return BuyChipsOpening::Opened;
    }
    if (StartScreenUserData* startScreen = StartScreenUserData::Instance()) {
        // Set before Init, whose completion reads the flag to decide whether to open the page.
        startScreen->openBeforeInitInApp = true;
        store->Init();
    } else {
        store->OpenWhenReady(open);
    }
    return BuyChipsOpening::Deferred;
}

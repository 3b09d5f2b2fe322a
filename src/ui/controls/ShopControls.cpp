/*
 * Opens the chips shop from popup buttons, either through the shared page opener or directly
 * through the popup manager, which then also drops the message the button sits on.
 */
#include "ui/controls/ShopControls.h"

#include <optional>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "ui/BuyChipsPage.h"
#include "ui/PopupViewManager.h"

void OpenBuyChips::Click() {
    OpenBuyChipsPage(world());
}

void CloseBuyVipMessage::Click() {
    PopupViewManager* popups = PopupViewManager::Instance();
    if (!popups) return;
    popups->OpenPopup(WindowType::BuyChips, WindowState::BuyChips, {});
    const engine::GameObject* popUp = &gameObject();
    while (popUp->parent()) popUp = popUp->parent();
    // The outermost parent's name must spell a WindowType exactly; otherwise the shop stays open
    // and nothing is removed.
    if (const std::optional<WindowType> kind = WindowTypeFromName(popUp->name())) {
        popups->RemovePopupFromStackFromType(*kind);
    } else {
        engine::Log::Warning("the shop button of '" + popUp->name() + "' is not on a popup");
    }
}

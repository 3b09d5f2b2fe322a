/*
 * Passes the taps of the two chat buttons to the popup manager, and lets a graphic take taps
 * according to its chat panel's show event.
 */
#include "ui/table/ChatButtons.h"

#include "core/EventManager.h"
#include "core/Services.h"
#include "engine/object/GameObject.h"
#include "ui/PopupViewManager.h"

void OpenDealerChatButton::Click() {
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->ShowDealerChat();
}

void OpenPlayerChatButton::Click() {
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->ShowPlayerChat();
}

void ChatCollider::OnEnable() {
    boxCollider = gameObject().GetComponent<engine::ui::Graphic>();
    bus_ = services::Bus();
    if (!bus_) return;
    if (chat == Chat::Dealer)
        bus_->OnShowDealerChat.Add(this, &ChatCollider::OnShowChatHandler);
    else if (chat == Chat::Player)
        bus_->OnShowPlayerChat.Add(this, &ChatCollider::OnShowChatHandler);
}

void ChatCollider::OnDisable() {
    // When the locator holds another bus or none, the stored pointer may be dead, so it is
    // compared but not used. chat must not change while enabled, or the removal would go to the
    // wrong event.
    if (!bus_ || services::Bus() != bus_) return;
    if (chat == Chat::Dealer)
        bus_->OnShowDealerChat.Remove(this, &ChatCollider::OnShowChatHandler);
    else if (chat == Chat::Player)
        bus_->OnShowPlayerChat.Remove(this, &ChatCollider::OnShowChatHandler);
    bus_ = nullptr;
}

void ChatCollider::OnShowChatHandler(bool enable) {
    if (engine::ui::Graphic* target = boxCollider.Get()) target->raycastTarget = enable;
}

#include "ui/table/ChatButtons.h"

#include "core/EventManager.h"
#include "core/Provider.h"
#include "engine/object/GameObject.h"
#include "ui/PopupViewManager.h"

void OpenDillerChatButton::Click() {
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->ShowDillerChat();
}

void OpenPlayerChatButton::Click() {
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->ShowPlayerChat();
}

void ChatCollider::OnEnable() {
    boxCollider = gameObject().GetComponent<engine::ui::Graphic>();
    Provider* locator = Provider::Instance();
    bus_ = locator ? locator->EventManager() : nullptr;
    if (!bus_) return;
    if (chat == Chat::Diller)
        bus_->OnShowDillerChat.Add(this, &ChatCollider::OnShowChatHandler);
    else if (chat == Chat::Player)
        bus_->OnShowPlayerChat.Add(this, &ChatCollider::OnShowChatHandler);
}

void ChatCollider::OnDisable() {
    Provider* locator = Provider::Instance();
    if (!bus_ || !locator || locator->EventManager() != bus_) return;
    if (chat == Chat::Diller)
        bus_->OnShowDillerChat.Remove(this, &ChatCollider::OnShowChatHandler);
    else if (chat == Chat::Player)
        bus_->OnShowPlayerChat.Remove(this, &ChatCollider::OnShowChatHandler);
    bus_ = nullptr;
}

void ChatCollider::OnShowChatHandler(bool enable) {
    if (engine::ui::Graphic* target = boxCollider.Get()) target->raycastTarget = enable;
}

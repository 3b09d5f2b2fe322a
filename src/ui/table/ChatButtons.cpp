#include "ui/table/ChatButtons.h"

#include "core/EventManager.h"
#include "core/Services.h"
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
    bus_ = services::Bus();
    if (!bus_) return;
    if (chat == Chat::Diller)
        bus_->OnShowDillerChat.Add(this, &ChatCollider::OnShowChatHandler);
    else if (chat == Chat::Player)
        bus_->OnShowPlayerChat.Add(this, &ChatCollider::OnShowChatHandler);
}

void ChatCollider::OnDisable() {
    if (!bus_ || services::Bus() != bus_) return;
    if (chat == Chat::Diller)
        bus_->OnShowDillerChat.Remove(this, &ChatCollider::OnShowChatHandler);
    else if (chat == Chat::Player)
        bus_->OnShowPlayerChat.Remove(this, &ChatCollider::OnShowChatHandler);
    bus_ = nullptr;
}

void ChatCollider::OnShowChatHandler(bool enable) {
    if (engine::ui::Graphic* target = boxCollider.Get()) target->raycastTarget = enable;
}

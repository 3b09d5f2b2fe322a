/*
 * Opens the menu panel on the bus's menu event and hides it on the sleep event, for the one live
 * instance. Awake settles which instance stays, Start subscribes only that one, and OnDestroy
 * leaves the bus only if Start had joined it.
 */
#include "ui/screens/MenuButtonController.h"

#include "core/EventManager.h"
#include "core/Services.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

void MenuButtonController::Awake() {
    // A second panel while one is live goes away: the first stays the instance.
    if (MenuButtonController* live = Instance(); live && live != this) {
        world().Destroy(gameObject());
        return;
    }
    Singleton<MenuButtonController>::Awake();
}

void MenuButtonController::Start() {
    // A duplicate that Awake turned away must not subscribe, or one menu event would be handled by
    // two panels.
    if (Instance() != this) return;
    if (EventManager* bus = services::Bus()) {
        bus->OnMenu.Add(this, &MenuButtonController::OnMenu);
        bus->OnSleep.Add(this, &MenuButtonController::OnSleepHandler);
        subscribed_ = true;
    }
}

void MenuButtonController::OnDestroy() {
    if (!subscribed_) return;
    if (EventManager* bus = services::Bus()) {
        bus->OnMenu.Remove(this, &MenuButtonController::OnMenu);
        bus->OnSleep.Remove(this, &MenuButtonController::OnSleepHandler);
    }
}

void MenuButtonController::SetActive(bool enable) {
    if (background) background->SetActive(enable);
    if (settingsPanel) settingsPanel->SetActive(enable);
    for (const auto& button : buttons)
        if (button) button->interactable = enable;
    isActive = enable;
}

// Unlike SetActive(false), leaves the buttons' interactable flags alone; the next SetActive(true)
// sets them anyway.
void MenuButtonController::HidePanel() {
    if (background) background->SetActive(false);
    if (settingsPanel) settingsPanel->SetActive(false);
    isActive = false;
}

void MenuButtonController::OnMenu(bool) {
    SetActive(true);
}

void MenuButtonController::OnSleepHandler(bool sleep) {
    if (sleep) HidePanel();
}

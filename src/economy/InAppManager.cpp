#include "economy/InAppManager.h"

#include "engine/log/Log.h"
#include "ui/PopupViewManager.h"
#include "ui/screens/StartScreenUserData.h"

void InAppManager::Init() {
    engine::Log::Warning(
        "[InAppManager][Init] no app store on this platform: the store is not ready");
    OnInitializeFailed();
}

void InAppManager::OnInitializeFailed() {
    StartScreenUserData* startScreen = StartScreenUserData::Instance();
    if (!startScreen || !startScreen->openBeforeInitInApp) return;
    startScreen->openBeforeInitInApp = false;
    if (PopupViewManager* popups = PopupViewManager::Instance())
        popups->OpenPopup(WindowType::ViewMessage, WindowState::Null, {kStoreNotReady});
}

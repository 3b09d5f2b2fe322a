// The realtime side of the login road: the envelope dispatch is prepared before the game-server
// login, and the player channel's handlers fill the screens the controller builds.

#include "application/ApplicationManager.h"
#include "application/StartScreenPlayerPanel.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "net/PlayerHandler.h"
#include "net/StompMessageHandler.h"
#include "ui/screens/StartScreenUserData.h"

void ApplicationManager::PrepareDispatch() {
    if (StompMessageHandler* dispatch = StompMessageHandler::Instance()) {
        dispatch->Init();
    } else {
        engine::Log::Error("no envelope dispatch");
    }
}

void ApplicationManager::StartPlayerTask(PlayerTask task) {
    PlayerHandler* handler = PlayerHandler::Instance();
    if (!handler) {
        engine::Log::Error("no player handler");
        return;
    }
    switch (task) {
        case PlayerTask::StartScreenData:
            // The player channel fills the panel through its interface, which sits on the panel.
            if (engine::GameObject* root = startScreen.Get()) {
                if (auto* panel = root->GetComponentInChildren<StartScreenUserData>(true)) {
                    if (!panel->GetComponent<StartScreenPlayerPanel>())
                        panel->gameObject().AddComponent<StartScreenPlayerPanel>();
                }
            }
            handler->StartCoroutine(handler->InitStartScreenData(), "InitStartScreenData");
            break;
        case PlayerTask::WaitInitPlace:
            handler->StartCoroutine(handler->WaitInitPlace(), "WaitInitPlace");
            break;
    }
}

// The realtime side of the login road: the envelope dispatch is prepared before the game-server
// login, and the player channel's handlers fill the screens the controller builds.

#include "application/ApplicationManager.h"
#include "engine/log/Log.h"

void ApplicationManager::PrepareDispatch() {
    engine::Log::Info("[ApplicationManager][PrepareDispatch] no envelope dispatch yet");
}

void ApplicationManager::StartPlayerTask(PlayerTask task) {
    engine::Log::Info(std::string("[ApplicationManager][StartPlayerTask] no player handler yet: ") +
                      (task == PlayerTask::StartScreenData ? "start screen" : "room"));
}

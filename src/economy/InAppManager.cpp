#include "economy/InAppManager.h"

#include "engine/log/Log.h"

void InAppManager::Init() {
    engine::Log::Warning(
        "[InAppManager][Init] no app store on this platform: the store stays uninitialised");
}

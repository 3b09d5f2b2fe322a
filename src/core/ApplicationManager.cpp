/*
 * Logs the start and sets the clock's target to 30 frames per second.
 */
#include "core/ApplicationManager.h"

#include "engine/log/Log.h"
#include "engine/object/World.h"

void ApplicationManager::Init() {
    engine::Log::Info("[ApplicationManager][Init] starting");
    world().clock().SetTargetFrameRate(30);
}

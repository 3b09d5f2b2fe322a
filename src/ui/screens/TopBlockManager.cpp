/*
 * Logs one error if any piece is unset, then continues.
 */
#include "ui/screens/TopBlockManager.h"

#include "engine/log/Log.h"

void TopBlockManager::Start() {
    if (!xpData || !rightData || !moneyData || !photo || !progressBar)
        engine::Log::Error("Data is not assigned!");
}

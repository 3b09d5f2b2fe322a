/*
 * Holds the vibration in use in a function-local static; SetCurrent destroys the previous one, so
 * references from Current end there, and null restores the desktop one.
 */
#include "engine/platform/Vibration.h"

namespace engine::platform {
namespace {

std::unique_ptr<Vibration>& VibrationSlot() {
    static std::unique_ptr<Vibration> vibration = std::make_unique<DesktopVibration>();
    return vibration;
}

}  // namespace

Vibration& Vibration::Current() {
    return *VibrationSlot();
}

void Vibration::SetCurrent(std::unique_ptr<Vibration> vibration) {
    VibrationSlot() = vibration ? std::move(vibration) : std::make_unique<DesktopVibration>();
}

}  // namespace engine::platform

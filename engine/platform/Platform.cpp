/*
 * Keeps the push service in a function-local static, the desktop one at first; SetPush destroys
 * the old service, ending references from Push, and null restores the desktop one.
 */
#include "engine/platform/PushMessaging.h"

namespace engine::platform {
namespace {
std::unique_ptr<PushMessaging>& PushSlot() {
    static std::unique_ptr<PushMessaging> push = std::make_unique<DesktopPushMessaging>();
    return push;
}
}  // namespace

PushMessaging& Platform::Push() {
    return *PushSlot();
}

void Platform::SetPush(std::unique_ptr<PushMessaging> push) {
    PushSlot() = push ? std::move(push) : std::make_unique<DesktopPushMessaging>();
}

}  // namespace engine::platform

/*
 * Decides which buy-in window answers a click by searching the current world for the first active
 * and enabled window of each type. The choice is made afresh on every call, so it follows windows
 * being shown and hidden.
 */
#include "table/BuyInWindows.h"

#include "engine/object/World.h"
#include "table/SitDownController.h"
#include "table/VelmoraSitDownController.h"

namespace buy_in_windows {

namespace {

template <class Window>
const Window* FirstShown() {
    engine::World* world = engine::World::TryCurrent();
    // Without a current world no window counts as shown, so both Answers overloads return false.
    if (!world) return nullptr;
    for (const Window* window : world->template FindObjectsOfType<Window>())
        if (window->IsActiveAndEnabled()) return window;
    return nullptr;
}

}  // namespace

bool Answers(const SitDownController& window) {
    return FirstShown<SitDownController>() == &window;
}

bool Answers(const VelmoraPoker::SitDownController& window) {
    return !FirstShown<SitDownController>() &&
           FirstShown<VelmoraPoker::SitDownController>() == &window;
}

}  // namespace buy_in_windows

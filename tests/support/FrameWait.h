#pragma once

#include <chrono>
#include <functional>

#include "engine/object/World.h"

// Waiting in a loopback test: frames run with the manual clock, one 60th of a second each, until
// what the test waits for (a reply, a frame of the server, a screen) has come. Header only: the
// test executables that include it link the engine, the support library does not.
namespace testsupport {

// The one real-time bound of a loopback wait. It is no step of the road: only a road that hangs
// reaches it, far above anything a working one takes on a loaded machine or under the
// sanitizers, and below ctest's time-out of a test (120 s; 300 s for the programs that ctest runs
// whole), so that the failing wait is the one reported.
inline constexpr std::chrono::seconds kHangGuard{60};

// Runs frames of `dt` until the condition holds; false only when the hang guard ends the wait.
inline bool RunFramesUntil(engine::World& world, const std::function<bool()>& condition,
                           double dt = 1.0 / 60.0) {
    const auto guard = std::chrono::steady_clock::now() + kHangGuard;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > guard) return false;
        world.RunFrame(dt);
    }
    return true;
}

}  // namespace testsupport

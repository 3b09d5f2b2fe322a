#pragma once

#include <chrono>
#include <functional>

#include "engine/object/World.h"
#include "support/HangGuard.h"

// Waiting in a loopback test: frames run with the manual clock, one 60th of a second each, until
// what the test waits for (a reply, a frame of the server, a screen) has come. Header only: the
// test executables that include it link the engine, the support library does not.
namespace testsupport {

// Runs frames of `dt` until the condition holds; false only when the hang guard (HangGuard.h)
// ends the wait.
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

#pragma once

#include <chrono>

namespace testsupport {

// The one real-time bound of a wait in a test that talks to a server of its own (loopback HTTP,
// WebSocket, the development server). It is no step of what is tested: only a wait that hangs
// reaches it, far above anything a working one takes on a loaded machine or under the
// sanitizers, and below ctest's time-out of a test (120 s; 300 s for the programs that ctest
// runs whole), so that the failing wait is the one reported.
inline constexpr std::chrono::seconds kHangGuard{60};

}  // namespace testsupport

#pragma once

#include <string>

// How a failed request or a failed realtime channel is shown to the player: the popups
// ConnectionError and CantLoginToServer. The client's form opens them through the popup manager;
// tests record them.
class ConnectionPopups {
  public:
    virtual ~ConnectionPopups() = default;
    // ConnectionError, without a message.
    virtual void OpenConnectionError() = 0;
    // CantLoginToServer in state Null with the one text.
    virtual void OpenCantLoginToServer(const std::string& text) = 0;
};

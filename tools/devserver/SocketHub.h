#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace devserver {

// The realtime connections as the control hooks and the players' frames reach them. Each call
// acts on every connected client (PushTo: on those of one game token) and returns how many it
// reached.
class SocketHub {
  public:
    virtual ~SocketHub() = default;
    // Sends one text frame.
    virtual int Push(const std::string& text) = 0;
    // Sends one text frame to the clients whose channel opened with that game token only.
    virtual int PushTo(const std::string& token, const std::string& text) = 0;
    // Sends one binary frame.
    virtual int PushBinary(const std::string& bytes) = 0;
    // Closes with a close frame carrying `code`.
    virtual int Close(std::uint16_t code) = 0;
    // Closes with a close frame that carries no status code.
    virtual int CloseWithoutCode() = 0;
    // Cuts the TCP connection without a close frame.
    virtual int Drop() = 0;
    // The text frames received from realtime clients since the server started, in arrival order.
    virtual std::vector<std::string> Received() const = 0;
};

}  // namespace devserver

#pragma once

#include <string>

// Where the realtime channel hands each received frame, by the channel that its target names.
// Each entry point gets the frame's text as received and parses it itself.
class EnvelopeDispatch {
  public:
    virtual ~EnvelopeDispatch() = default;
    virtual void PlayerMessage(const std::string& text) = 0;
    virtual void LobbyMessage(const std::string& text) = 0;
    virtual void RoomMessage(const std::string& text) = 0;
};

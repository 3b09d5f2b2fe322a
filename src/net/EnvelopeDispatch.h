#pragma once

#include <string_view>

#include "data/records/PlayerMessageData.h"
#include "data/records/RoomMessageData.h"

// Where the realtime channel hands each received frame, read once, by the channel that its
// target names: the envelope and the text it was read from.
class EnvelopeDispatch {
  public:
    virtual ~EnvelopeDispatch() = default;
    virtual void PlayerMessage(const PlayerMessageData& envelope, std::string_view text) = 0;
    virtual void LobbyMessage(const PlayerMessageData& envelope, std::string_view text) = 0;
    // The events of the batch note where their payloads lie in `text`, which lives for the call
    // only: a dispatch that keeps the envelope keeps a copy of the text with it.
    virtual void RoomMessage(RoomMessageData&& envelope, std::string_view text) = 0;
};

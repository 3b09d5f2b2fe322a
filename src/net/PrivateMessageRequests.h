#pragma once

// The private messages between players (the one-to-one match handshake): each is posted to the
// game server, which hands it to its receivers on their player channel. Their replies are only
// logged; nothing waits for them.
#include "net/ConstantData.h"
#include "net/Request.h"

namespace requests::private_message {

using engine::HttpMethod;

// Values: the private message's payload as JSON text.
inline Request PrivateMessage(std::string_view name) {
    return {name,
            Server::Game,
            HttpMethod::Post,
            ConstantData::SEND_PRIVATE_MESSAGE,
            {GameToken(), Value("data")},
            ToLog{}};
}

inline const Request kPvpRequest = PrivateMessage("PvpRequest");
inline const Request kProposalAccepted = PrivateMessage("ProposalAccepted");
inline const Request kProposalRefused = PrivateMessage("ProposalRefused");
inline const Request kRoomReady = PrivateMessage("RoomReady");

}  // namespace requests::private_message

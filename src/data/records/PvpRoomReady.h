#pragma once

#include <string>
#include <vector>

#include "data/json/JsonFwd.h"

// The one-to-one "ready" message being prepared: the match room exists and carries its id.
struct PvpRoomReady {
    // Written with the keys of the private-message record, so the receiver reads it as one.
    struct Message {
        std::string type;
        std::string gameType;
        std::string serverId;
        std::string aaid;
        std::string roomName;
        std::string roomId;
    };

    std::vector<std::string> receivers;  // user ids as decimal text
    Message message;
};

void WriteJson(core::json::ObjectWriter& out, const PvpRoomReady::Message& in);

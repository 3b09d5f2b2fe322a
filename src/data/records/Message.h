#pragma once

#include <optional>
#include <string>
#include <utility>

#include "data/json/JsonFwd.h"

// A private message between players (the one-to-one match handshake). Fields without a value are
// written as null.
struct Message {
    Message() = default;
    Message(std::string type, std::string aaid) : type(std::move(type)), aaid(std::move(aaid)) {}

    std::optional<std::string>
        type;  // "1x1", "1x1_accept", "1x1_refuse", "1x1_failed", "1x1_ready"
    std::optional<std::string> aaid;  // the request's number, as decimal text
    std::optional<std::string> serverId;
    std::optional<std::string> gameType;
    std::optional<std::string> roomId;    // with "1x1_ready"
    std::optional<std::string> roomName;  // with "1x1_ready"
};

void ReadJson(core::json::ObjectReader& in, Message& out);
void WriteJson(core::json::ObjectWriter& out, const Message& in);

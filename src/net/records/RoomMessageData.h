#pragma once

#include <string>

#include "core/json/JsonFwd.h"
#include "core/json/JsonValue.h"

// The envelope of a room frame (StompMessageHandler.RoomMessageData): "RoomEvent" carries a
// batch of table events under data "events", "InboxEvent" a gift handed over at the table.
struct RoomMessageData {
    std::string target;
    std::string eventType;
    int index = 0;
    std::string timestamp;
    core::json::JsonTable data;
};

// One table event of a "RoomEvent" batch (StompMessageHandler.RoomData); `data` is read into the
// record of its event type.
struct RoomData {
    std::string target;
    std::string eventType;
    int index = 0;
    std::string timestamp;
    core::json::JsonValue data;
};

void ReadJson(core::json::ObjectReader& in, RoomMessageData& out);
void ReadJson(core::json::ObjectReader& in, RoomData& out);

/*
 * Fills the room frame's record and the record of one event inside it from the same five JSON
 * keys; just the type that takes "data" differs between them.
 */
#include "net/records/RoomMessageData.h"

#include "core/json/JsonReader.h"

using core::json::Field;

void ReadJson(core::json::ObjectReader& in, RoomMessageData& out) {
    in.Fields({Field("target", out.target), Field("eventType", out.eventType),
               Field("index", out.index), Field("timestamp", out.timestamp),
               Field("data", out.data)});
}

void ReadJson(core::json::ObjectReader& in, RoomData& out) {
    in.Fields({Field("target", out.target), Field("eventType", out.eventType),
               Field("index", out.index), Field("timestamp", out.timestamp),
               Field("data", out.data)});
}

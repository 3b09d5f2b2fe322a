#include "data/records/PlayerEvents.h"

#include "data/json/JsonReader.h"

using core::json::Field;

void ReadJson(core::json::ObjectReader& in, ErrorEventData& out) {
    in.Fields({Field("cause", out.cause), Field("action", out.action), Field("code", out.code)});
}

void ReadJson(core::json::ObjectReader& in, LeaveRoomEventObject& out) {
    in.Fields({Field("roomId", out.roomId), Field("playerId", out.playerId)});
}

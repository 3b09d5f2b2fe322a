#include "data/records/PlayerEvents.h"

#include "data/json/JsonReader.h"

using core::json::Field;

void ReadJson(core::json::ObjectReader& in, ErrorEventData& out) {
    in.Fields({Field("cause", out.cause), Field("action", out.action),
               core::json::IntOrText("code", out.code)});
}

void ReadJson(core::json::ObjectReader& in, LeaveRoomEventObject& out) {
    in.Fields({Field("roomId", out.roomId), core::json::IntOrText("playerId", out.playerId)});
}

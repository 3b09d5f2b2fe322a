/*
 * Reads a player-channel error and a player's leaving of a room, with the numeric code and player
 * id bound through IntOrText.
 */
#include "data/records/PlayerEvents.h"

#include "data/json/JsonReader.h"
#include "data/records/TextLimits.h"

using core::json::Field;
using core::json::Text;

void ReadJson(core::json::ObjectReader& in, ErrorEventData& out) {
    in.Fields({Text("cause", out.cause, kMaxDescriptionLetters), Field("action", out.action),
               core::json::IntOrText("code", out.code)});
}

void ReadJson(core::json::ObjectReader& in, LeaveRoomEventObject& out) {
    in.Fields({Field("roomId", out.roomId), core::json::IntOrText("playerId", out.playerId)});
}

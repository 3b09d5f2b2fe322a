#include "data/records/ChatMessageData.h"

#include "data/json/JsonReader.h"

using core::json::Field;

void ReadJson(core::json::ObjectReader& in, ChatMessageData& out) {
    in.Fields({Field("message", out.message), Field("playerName", out.playerName),
               Field("playerId", out.playerId), Field("roomId", out.roomId),
               Field("playerRole", out.playerRole)});
}

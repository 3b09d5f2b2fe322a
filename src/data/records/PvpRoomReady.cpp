/*
 * Writes only the nested message; the receivers beside it in PvpRoomReady are not part of this
 * JSON.
 */
#include "data/records/PvpRoomReady.h"

#include "data/json/JsonWriter.h"

void WriteJson(core::json::ObjectWriter& out, const PvpRoomReady::Message& in) {
    out.Field("type", in.type)
        .Field("gameType", in.gameType)
        .Field("serverId", in.serverId)
        .Field("aaid", in.aaid)
        .Field("roomName", in.roomName)
        .Field("roomId", in.roomId);
}

/*
 * Reads and writes the private message with the same six keys, so a renamed key must change in
 * both directions, and in the writer of PvpRoomReady::Message too.
 */
#include "data/records/Message.h"

#include "data/json/JsonReader.h"
#include "data/json/JsonWriter.h"
#include "data/records/TextLimits.h"

using core::json::Field;
using core::json::Text;

void ReadJson(core::json::ObjectReader& in, Message& out) {
    // The name limit is given on reading only; the writer passes roomName on as it is.
    in.Fields({Field("type", out.type), Field("aaid", out.aaid), Field("serverId", out.serverId),
               Field("gameType", out.gameType), Field("roomId", out.roomId),
               Text("roomName", out.roomName, kMaxNameLetters)});
}

void WriteJson(core::json::ObjectWriter& out, const Message& in) {
    out.Field("type", in.type)
        .Field("aaid", in.aaid)
        .Field("serverId", in.serverId)
        .Field("gameType", in.gameType)
        .Field("roomId", in.roomId)
        .Field("roomName", in.roomName);
}

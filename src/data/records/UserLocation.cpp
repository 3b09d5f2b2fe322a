/*
 * Maps the location exchange to JSON: the request is written as one userIds list, and the reply is
 * read as a time and a list of entries with their own ReadJson.
 */
#include "data/records/UserLocation.h"

#include "data/json/JsonReader.h"
#include "data/json/JsonWriter.h"

using core::json::Field;

void ReadJson(core::json::ObjectReader& in, UserLocation& out) {
    in.Fields({Field("time", out.time), Field("data", out.data)});
}

void ReadJson(core::json::ObjectReader& in, UserLocation::LocationData& out) {
    in.Fields({Field("updateTime", out.updateTime), Field("roomId", out.roomId),
               Field("gameType", out.gameType), Field("userId", out.userId),
               Field("serverId", out.serverId)});
}

void WriteJson(core::json::ObjectWriter& out, const UserIdsData& in) {
    out.Field("userIds", in.userIds);
}

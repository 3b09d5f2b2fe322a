/*
 * Maps a game server's room description onto one flat record, for every kind of room.
 */
#include "data/records/RoomInfo.h"

#include "data/json/JsonReader.h"
#include "data/records/TextLimits.h"

using core::json::Field;
using core::json::Text;

void ReadJson(core::json::ObjectReader& in, RoomInfo& out) {
    // Some fields only make sense together: creatorId 0 with vip true is a VIP room, while -1 is a
    // public one. The three place counts are each taken from their own key, not derived from one
    // another. The stack, prizes and interval stay generic JSON values, so their users must check
    // the shape.
    in.Fields({Field("roomId", out.roomId),
               Text("roomName", out.roomName, kMaxNameLetters),
               Field("roomType", out.roomType),
               Field("creatorId", out.creatorId),
               Field("gameType", out.gameType),
               Field("path", out.path),
               Field("autoFold", out.autoFold),
               Field("smallBet", out.smallBet),
               Field("minBuyIn", out.minBuyIn),
               Field("maxBuyIn", out.maxBuyIn),
               Field("maxPlaces", out.maxPlaces),
               Field("takenPlaces", out.takenPlaces),
               Field("freePlaces", out.freePlaces),
               Field("joinedUsersCount", out.joinedUsersCount),
               Field("password", out.password),
               Field("specialPlaces", out.specialPlaces),
               Field("payment", out.payment),
               Field("stack", out.stack),
               Field("prizes", out.prizes),
               Field("interval", out.interval),
               Field("vip", out.vip),
               Field("flags", out.flags)});
}

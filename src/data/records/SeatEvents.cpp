/*
 * Binds the payloads of the seat and waiting-list events to their records, one overload per record
 * type. These records are alternatives of RoomEventRecord, so a value refused here leaves its
 * event without a record and stops the rest of the batch from being applied.
 */
#include "data/records/SeatEvents.h"

#include "data/json/JsonReader.h"

using core::json::AsText;
using core::json::Field;

void ReadJson(core::json::ObjectReader& in, JoinRoomEventObject& out) {
    in.Fields({Field("status", out.status), Field("playerId", out.playerId),
               Field("roomId", out.roomId)});
}

// The "player" object is read through RoomUser's own overload, so a key added there also reaches
// this event.
void ReadJson(core::json::ObjectReader& in, SetInEventObject& out) {
    in.Fields({Field("amount", out.amount), AsText("balance", out.balance),
               Field("player", out.player), Field("playerId", out.playerId),
               Field("roomId", out.roomId)});
}

void ReadJson(core::json::ObjectReader& in, StopPlayingEventObject& out) {
    in.Fields({Field("amount", out.amount), AsText("balance", out.balance),
               Field("forced", out.forced), Field("playerId", out.playerId),
               Field("roomId", out.roomId), Field("status", out.status)});
}

void ReadJson(core::json::ObjectReader& in, UpdateWaitListData& out) {
    in.Fields({Field("action", out.action), Field("roomId", out.roomId), Field("index", out.index),
               Field("playerId", out.playerId), Field("waitingListLength", out.waitingListLength)});
}

// Serves both sitting out and coming back: the keys are the same, and the record alone carries no
// event type beyond what "status" says.
void ReadJson(core::json::ObjectReader& in, SitOutEvent& out) {
    in.Fields({Field("status", out.status), Field("playerId", out.playerId),
               Field("roomId", out.roomId)});
}

void ReadJson(core::json::ObjectReader& in, BuyInEventObject& out) {
    in.Fields({AsText("balance", out.balance), Field("buyIn", out.buyIn),
               Field("gameId", out.gameId), Field("playerId", out.playerId),
               Field("roomId", out.roomId), Field("status", out.status)});
}

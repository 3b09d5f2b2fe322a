/*
 * Maps the JSON of the betting events onto their records, with one ReadJson overload per event
 * type. Each overload hands the reader a single list that pairs a JSON key with the member to
 * fill, so the key strings are the wire format and the member names are free to differ. The
 * overloads share no state and need no order among themselves.
 */
#include "data/records/BettingEvents.h"

#include "data/json/JsonReader.h"

using core::json::Field;

// Same five keys as the call event; the two stay separate types, so a key added to one has to be
// added to the other by hand.
void ReadJson(core::json::ObjectReader& in, AllInEventObject& out) {
    in.Fields({Field("amount", out.amount), Field("roomId", out.roomId),
               Field("currentBetAmount", out.currentBetAmount), Field("playerId", out.playerId),
               Field("gameId", out.gameId)});
}

// The all-in keys plus raisedAmount, which is kept apart from amount, the chips put in.
void ReadJson(core::json::ObjectReader& in, RaiseEventObject& out) {
    in.Fields({Field("amount", out.amount), Field("roomId", out.roomId),
               Field("currentBetAmount", out.currentBetAmount),
               Field("raisedAmount", out.raisedAmount), Field("playerId", out.playerId),
               Field("gameId", out.gameId)});
}

void ReadJson(core::json::ObjectReader& in, BlindEventObject& out) {
    in.Fields({Field("amount", out.amount), Field("playerId", out.playerId),
               Field("roomId", out.roomId), Field("gameId", out.gameId)});
}

void ReadJson(core::json::ObjectReader& in, CallEventObject& out) {
    in.Fields({Field("amount", out.amount), Field("roomId", out.roomId),
               Field("currentBetAmount", out.currentBetAmount), Field("playerId", out.playerId),
               Field("gameId", out.gameId)});
}

void ReadJson(core::json::ObjectReader& in, CheckEventObject& out) {
    in.Fields({Field("currentBetAmount", out.currentBetAmount), Field("playerId", out.playerId),
               Field("roomId", out.roomId), Field("gameId", out.gameId)});
}

// Carries no amounts; the player key holds a whole RoomUser, a nested record, while playerId
// stands beside it as a plain number.
void ReadJson(core::json::ObjectReader& in, FoldEventObject& out) {
    in.Fields({Field("gameId", out.gameId), Field("player", out.player),
               Field("playerId", out.playerId), Field("roomId", out.roomId)});
}

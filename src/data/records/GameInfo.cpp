/*
 * Reads the full state of a room's running hand, including the seats, the community cards and the
 * moves open to the player to act. GameInfo holds Actions as an optional, so a hand with no
 * actions given stays distinct from one where every move is false.
 */
#include "data/records/GameInfo.h"

#include "data/json/JsonReader.h"

using core::json::Field;

// Also the type of the actions in NextPlayerEventObject, so a renamed key changes the turn event
// as well as this state.
void ReadJson(core::json::ObjectReader& in, Actions& out) {
    in.Fields({Field("call", out.call), Field("check", out.check), Field("raise", out.raise),
               Field("bet", out.bet), Field("all_in", out.all_in), Field("fold", out.fold)});
}

// ante is an int while smallBet and the other chip amounts are Decimal; arithmetic that mixes them
// has to convert.
void ReadJson(core::json::ObjectReader& in, GameInfo& out) {
    in.Fields({Field("gameId", out.gameId), Field("roomId", out.roomId), Field("round", out.round),
               Field("freePlaces", out.freePlaces), Field("takenPlaces", out.takenPlaces),
               Field("currentPlayerId", out.currentPlayerId), Field("actions", out.actions),
               Field("currentPlayerTimeLeft", out.currentPlayerTimeLeft),
               Field("bankAmount", out.bankAmount), Field("ante", out.ante),
               Field("smallBet", out.smallBet), Field("communityCards", out.communityCards),
               Field("players", out.players), Field("waitingListCount", out.waitingListCount),
               Field("lastBetAmount", out.lastBetAmount),
               Field("lastRaiseAmount", out.lastRaiseAmount), Field("eventIndex", out.eventIndex),
               Field("waitingListPosition", out.waitingListPosition)});
}

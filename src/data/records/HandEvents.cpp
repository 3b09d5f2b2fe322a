/*
 * Reads the events that carry a hand from the deal through its rounds and turns to the result. The
 * events reuse shared records: RoomUser for seats, Actions for the moves of the next player, and
 * Winner for payouts. Cards are kept as text, in the form ParseCardName splits into rank and suit.
 * Descriptions and user names pass through Text with a letter limit, since they are free text.
 */
#include "data/records/HandEvents.h"

#include "data/json/JsonReader.h"
#include "data/records/TextLimits.h"

using core::json::Field;
using core::json::Text;

void ReadJson(core::json::ObjectReader& in, DealEventObject& out) {
    in.Fields({Field("roomId", out.roomId), Field("ante", out.ante),
               Field("smallBet", out.smallBet), Field("players", out.players),
               Field("gameId", out.gameId)});
}

void ReadJson(core::json::ObjectReader& in, RoundEventObject& out) {
    in.Fields({Field("roomId", out.roomId), Field("round", out.round),
               Field("communityCards", out.communityCards), Field("bankAmount", out.bankAmount),
               Field("gameId", out.gameId)});
}

// Actions is optional here too, so code that offers moves must test it before use.
void ReadJson(core::json::ObjectReader& in, NextPlayerEventObject& out) {
    in.Fields({Field("roomId", out.roomId), Field("lastRaiseAmount", out.lastRaiseAmount),
               Field("currentBetAmount", out.currentBetAmount), Field("playerId", out.playerId),
               Field("actions", out.actions), Field("gameId", out.gameId)});
}

void ReadJson(core::json::ObjectReader& in, ShowHandEventObject& out) {
    in.Fields({Field("pocketCards", out.pocketCards), Field("communityCards", out.communityCards),
               Text("shortDescription", out.shortDescription, kMaxDescriptionLetters),
               Field("playerId", out.playerId),
               Text("description", out.description, kMaxDescriptionLetters),
               Field("gameId", out.gameId)});
}

// The round event's keys without round and bankAmount: it brings cards but no new pot.
void ReadJson(core::json::ObjectReader& in, CommunityCardsEventObject& out) {
    in.Fields({Field("roomId", out.roomId), Field("communityCards", out.communityCards),
               Field("gameId", out.gameId)});
}

// One reader serves the winners, losers and rest lists, so an entry does not tell which list it
// came from; the caller has to keep them apart.
void ReadJson(core::json::ObjectReader& in, Winner& out) {
    in.Fields({Field("amount", out.amount), Field("playerId", out.playerId),
               Text("userName", out.userName, kMaxNameLetters),
               Text("shortDescription", out.shortDescription, kMaxDescriptionLetters),
               Text("description", out.description, kMaxDescriptionLetters),
               Field("comboCards", out.comboCards)});
}

void ReadJson(core::json::ObjectReader& in, WinnerEventObject& out) {
    // Two keys differ from their members: "auto" is a C++ keyword, hence auto_, and "loosers" is
    // the spelling looked up in the JSON, so correcting it to match the member would stop the list
    // from being found.
    in.Fields({Field("auto", out.auto_), Field("winners", out.winners),
               Field("loosers", out.losers), Field("gameId", out.gameId),
               Field("players", out.players), Field("roomId", out.roomId), Field("rest", out.rest),
               Field("pause", out.pause)});
}

/*
 * Reads a chat line from JSON, putting separate letter limits on the message and the player's
 * name, while the ids and the role are read without one.
 */
#include "data/records/ChatMessageData.h"

#include "data/json/JsonReader.h"
#include "data/records/TextLimits.h"

using core::json::Field;
using core::json::Text;

void ReadJson(core::json::ObjectReader& in, ChatMessageData& out) {
    in.Fields({Text("message", out.message, kMaxChatLetters),
               Text("playerName", out.playerName, kMaxNameLetters), Field("playerId", out.playerId),
               Field("roomId", out.roomId), Field("playerRole", out.playerRole)});
}

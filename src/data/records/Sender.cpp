/*
 * Binds a player's short identity to Sender, keeping the id as text and cutting the name at 64
 * characters.
 */
#include "data/records/Sender.h"

#include "data/json/JsonReader.h"
#include "data/records/TextLimits.h"

using core::json::Field;
using core::json::Text;

void ReadJson(core::json::ObjectReader& in, Sender& out) {
    in.Fields({core::json::AsText("id", out.id), Text("name", out.name, kMaxNameLetters),
               Field("photo", out.photo), Field("online", out.online)});
}

/*
 * Maps one jackpot object of the reply's array onto its record, key by key.
 */
#include "data/records/Jackpot.h"

#include "data/json/JsonReader.h"
#include "data/records/TextLimits.h"

using core::json::Field;
using core::json::Text;

void ReadJson(core::json::ObjectReader& in, Jackpot& out) {
    // Only the two ids become numbers. The amount, odds and times stay text, so code that
    // calculates with or compares them must convert them first.
    in.Fields({Field("id", out.id), Field("serverId", out.serverId),
               Text("name", out.name, kMaxNameLetters),
               Text("message", out.message, kMaxDescriptionLetters), Field("start", out.start),
               Field("stop", out.stop), Field("amount", out.amount), Field("dx", out.dx),
               Field("dt", out.dt), Text("combination", out.combination, kMaxDescriptionLetters),
               Field("odds", out.odds), Field("lastWinTime", out.lastWinTime)});
}

#include "data/records/Jackpot.h"

#include "data/json/JsonReader.h"

using core::json::Field;

void ReadJson(core::json::ObjectReader& in, Jackpot& out) {
    in.Fields({Field("id", out.id), Field("serverId", out.serverId), Field("name", out.name),
               Field("message", out.message), Field("start", out.start), Field("stop", out.stop),
               Field("amount", out.amount), Field("dx", out.dx), Field("dt", out.dt),
               Field("combination", out.combination), Field("odds", out.odds),
               Field("lastWinTime", out.lastWinTime)});
}

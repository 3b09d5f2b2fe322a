/*
 * Writes one purchase step as a JSON object with four keys.
 */
#include "data/records/LogData.h"

#include "data/json/JsonWriter.h"

void WriteJson(core::json::ObjectWriter& out, const LogData& in) {
    out.Field("time", in.time)
        .Field("key", in.key)
        .Field("step", in.step)
        .Field("status", in.status);
}

/*
 * Reads the envelope only: data stays a table of keys, and eventType does not affect how it is
 * read here.
 */
#include "data/records/PlayerMessageData.h"

#include "data/json/JsonReader.h"

using core::json::Field;

void ReadJson(core::json::ObjectReader& in, PlayerMessageData& out) {
    in.Fields({Field("target", out.target), Field("eventType", out.eventType),
               Field("index", out.index), Field("timestamp", out.timestamp),
               Field("data", out.data)});
}

/*
 * Writes the message as a string field, beside its receivers.
 */
#include "data/records/PvpData.h"

#include "data/json/JsonWriter.h"

void WriteJson(core::json::ObjectWriter& out, const PvpData& in) {
    out.Field("message", in.message).Field("receivers", in.receivers);
}

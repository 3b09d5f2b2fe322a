/*
 * Maps the keys of a JSON sender object onto the record's fields.
 */
#include "core/records/Sender.h"

#include "core/json/JsonReader.h"

using core::json::Field;

void ReadJson(core::json::ObjectReader& in, Sender& out) {
    in.Fields({Field("id", out.id), Field("name", out.name), Field("photo", out.photo),
               Field("online", out.online)});
}

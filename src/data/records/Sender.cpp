#include "data/records/Sender.h"

#include "data/json/JsonReader.h"

using core::json::Field;

void ReadJson(core::json::ObjectReader& in, Sender& out) {
    in.Fields({core::json::AsText("id", out.id), Field("name", out.name), Field("photo", out.photo),
               Field("online", out.online)});
}

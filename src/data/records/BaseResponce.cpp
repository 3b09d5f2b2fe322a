/*
 * Fills a status record from a JSON object, matching its three keys.
 */
#include "data/records/BaseResponce.h"

#include "data/json/JsonReader.h"

using core::json::Field;

void ReadJson(core::json::ObjectReader& in, BaseResponce& out) {
    in.Fields({Field("success", out.success), Field("cause", out.cause), Field("code", out.code)});
}

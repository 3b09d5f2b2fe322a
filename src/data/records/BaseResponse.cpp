/*
 * Fills a status record from a JSON object, cutting the cause to the description limit instead of
 * refusing it.
 */
#include "data/records/BaseResponse.h"

#include "data/json/JsonReader.h"
#include "data/records/TextLimits.h"

using core::json::Field;
using core::json::Text;

void ReadJson(core::json::ObjectReader& in, BaseResponse& out) {
    in.Fields({Field("success", out.success), Text("cause", out.cause, kMaxDescriptionLetters),
               Field("code", out.code)});
}

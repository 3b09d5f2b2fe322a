/*
 * Reads the news reply and the items in its list.
 */
#include "data/records/News.h"

#include "data/json/JsonReader.h"
#include "data/records/TextLimits.h"

using core::json::Field;
using core::json::Text;

void ReadJson(core::json::ObjectReader& in, NewsResponseData& out) {
    in.Fields({Field("success", out.success), Field("news", out.news)});
}

void ReadJson(core::json::ObjectReader& in, News& out) {
    // The text gets the longer description limit, not the name limit; the link is bound without
    // one.
    in.Fields({Field("id", out.id), Text("text", out.text, kMaxDescriptionLetters),
               Field("link", out.link), Field("create_timet", out.create_timet)});
}

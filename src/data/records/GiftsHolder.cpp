/*
 * Reads the gift catalogue: a success flag and a list of gifts, whose names and categories are
 * limited in length. The chip price and the dollar price have separate keys and are never derived
 * from each other.
 */
#include "data/records/GiftsHolder.h"

#include "data/records/TextLimits.h"

using core::json::AsText;
using core::json::Field;
using core::json::Text;

void ReadJson(core::json::ObjectReader& in, GiftsHolder& out) {
    in.Fields({Field("success", out.success), Field("gifts", out.gifts)});
}

void ReadJson(core::json::ObjectReader& in, GiftsHolder::Gift& out) {
    in.Fields({AsText("id", out.id), Text("name", out.name, kMaxNameLetters),
               Field("price", out.price), Field("price_usd", out.price_usd), Field("pic", out.pic),
               Text("category", out.category, kMaxNameLetters)});
}

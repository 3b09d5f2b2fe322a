/*
 * Binds the JSON keys of the achievement reply and of its entries to record fields. Reading the
 * outer list calls the second function once for each object in the array, and an error in one
 * entry fails the whole reply.
 */
#include "data/records/Achievements.h"

#include "data/json/JsonReader.h"
#include "data/records/TextLimits.h"

using core::json::Field;
using core::json::Text;

void ReadJson(core::json::ObjectReader& in, Achievements& out) {
    in.Fields({Field("success", out.success), Field("achievements", out.achievements)});
}

void ReadJson(core::json::ObjectReader& in, Achievements::Achievement& out) {
    // Name and description are cut to their own limits; the other texts keep the general one that
    // Field sets.
    in.Fields({Field("id", out.id), Field("level_id", out.level_id),
               Text("name", out.name, kMaxNameLetters),
               Text("description", out.description, kMaxDescriptionLetters),
               Field("type", out.type), Field("field", out.field), Field("amount", out.amount),
               Field("reward", out.reward), Field("xp", out.xp), Field("bonus", out.bonus),
               Field("vip_xp", out.vip_xp), Field("vip_bonus", out.vip_bonus),
               Field("pic", out.pic), Field("cards", out.cards), Field("game", out.game),
               Field("section", out.section), Field("repeat", out.repeat), Field("done", out.done),
               Field("collected", out.collected)});
}

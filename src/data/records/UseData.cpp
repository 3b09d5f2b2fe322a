/*
 * Binds the account details to UseData and its parts. The top-level overload hands settings,
 * ignored players and pending events to the overloads in front of it, and an event in turn hands
 * on its sender and gift. Bonuses, club and sender have their overloads with their own records.
 */
#include "data/records/UseData.h"

#include "data/json/JsonReader.h"
#include "data/records/TextLimits.h"

using core::json::Field;
using core::json::Text;

// The switches are stored as the integers received; nothing here restricts them to 0 or 1.
void ReadJson(core::json::ObjectReader& in, Settings& out) {
    in.Fields({Field("volume", out.volume), Field("user_id", out.user_id),
               Field("auto_muck", out.auto_muck), Field("auto_rebuy", out.auto_rebuy),
               Field("block_gifts", out.block_gifts), Field("block_requests", out.block_requests),
               Field("hide_combo", out.hide_combo)});
}

void ReadJson(core::json::ObjectReader& in, Ignored& out) {
    in.Fields(
        {Field("id", out.id), Text("name", out.name, kMaxNameLetters), Field("photo", out.photo)});
}

void ReadJson(core::json::ObjectReader& in, Gift& out) {
    in.Fields({Field("id", out.id), Field("gid", out.gid), Text("name", out.name, kMaxNameLetters),
               Field("pic", out.pic)});
}

// "sender" and "gift" are optional, so check them before use whatever "type" says.
void ReadJson(core::json::ObjectReader& in, UserEvents& out) {
    in.Fields({Field("id", out.id), Field("gift_id", out.gift_id), Field("type", out.type),
               Field("amount", out.amount), Field("sender", out.sender), Field("gift", out.gift)});
}

void ReadJson(core::json::ObjectReader& in, UseData& out) {
    in.Fields({Field("success", out.success), Field("settings", out.settings),
               Field("blist", out.blist), Field("ignored", out.ignored),
               Field("bonuses", out.bonuses), Field("events", out.events), Field("club", out.club),
               Field("vip", out.vip), Field("devices", out.devices),
               Text("country", out.country, kMaxNameLetters), Field("supportId", out.supportId),
               Field("email", out.email)});
}

// Binds no keys, since the record has no members; UseData::vip therefore tells only whether the
// object was present.
void ReadJson(core::json::ObjectReader& in, UseData::Vip&) {
    in.Fields({});
}

/*
 * Reads a player's profile as a tree of nested records, one ReadJson for each level. The top level
 * names the sections, and the sections' own overloads below name their keys. Country, achievement
 * name and description, and a gift sender's name are read as Text with a letter limit; the other
 * strings go through plain Field.
 */
#include "data/records/UserProfile.h"

#include "data/json/JsonReader.h"
#include "data/records/TextLimits.h"

using core::json::Field;
using core::json::Text;

void ReadJson(core::json::ObjectReader& in, UserProfile& out) {
    // The quoted keys are the wire names and must stay as they are, even if a member is renamed.
    // vip and club land in raw JsonValue members, so no overload here describes their shape.
    in.Fields({Field("success", out.success), Field("info", out.info), Field("vip", out.vip),
               Field("stats", out.stats), Field("achievements", out.achievements),
               Field("gifts", out.gifts), Field("buddy", out.buddy), Field("online", out.online),
               Field("club", out.club), Text("country", out.country, kMaxNameLetters)});
}

void ReadJson(core::json::ObjectReader& in, UserProfile::Common& out) {
    in.Fields({Field("user_id", out.user_id), Field("games", out.games), Field("wins", out.wins),
               Field("autowins", out.autowins), Field("sitngo_games", out.sitngo_games),
               Field("sitngo_wins", out.sitngo_wins), Field("allin_wins", out.allin_wins),
               Field("max_gain", out.max_gain)});
}

void ReadJson(core::json::ObjectReader& in, UserProfile::Combo& out) {
    // The code stays text and is not checked against a list of combinations here.
    in.Fields({Field("user_id", out.user_id), Field("code", out.code), Field("count", out.count)});
}

void ReadJson(core::json::ObjectReader& in, UserProfile::GameStats& out) {
    in.Fields({Field("common", out.common), Field("combo", out.combo)});
}

void ReadJson(core::json::ObjectReader& in, UserProfile::Stats& out) {
    // The key is upper case on the wire as well as in the member's name.
    in.Fields({Field("QZ_POKER", out.QZ_POKER)});
}

void ReadJson(core::json::ObjectReader& in, UserProfile::Achievement& out) {
    // The name and the description have separate limits, so a change to one constant leaves the
    // other alone.
    in.Fields({Field("id", out.id), Field("level_id", out.level_id),
               Text("name", out.name, kMaxNameLetters),
               Text("description", out.description, kMaxDescriptionLetters),
               Field("type", out.type), Field("field", out.field), Field("amount", out.amount),
               Field("reward", out.reward), Field("xp", out.xp), Field("bonus", out.bonus),
               Field("vip_xp", out.vip_xp), Field("vip_bonus", out.vip_bonus),
               Field("pic", out.pic)});
}

void ReadJson(core::json::ObjectReader& in, UserProfile::Achievements& out) {
    // achievement_id belongs to this outer record, while the details come from the nested
    // achievement object.
    in.Fields({Field("user_id", out.user_id), Field("achievement_id", out.achievement_id),
               Field("collected", out.collected), Field("count", out.count),
               Field("temp", out.temp), Field("achievement", out.achievement)});
}

void ReadJson(core::json::ObjectReader& in, UserProfile::Gifts& out) {
    in.Fields({Field("gift_id", out.gift_id), Field("sender", out.sender), Field("time", out.time),
               Field("date", out.date)});
}

void ReadJson(core::json::ObjectReader& in, UserProfile::Gifts::Sender& out) {
    in.Fields(
        {Text("name", out.name, kMaxNameLetters), Field("photo", out.photo), Field("id", out.id)});
}

/*
 * Reads the account server's player record and the two replies that wrap it. Both replies hold the
 * same CurrentUserInfo as an optional beside a success flag, so a key added to the record reaches
 * both.
 */
#include "data/records/CurrentUserInfo.h"

#include "data/json/JsonReader.h"
#include "data/records/TextLimits.h"

using core::json::Field;
using core::json::Text;

// Name and country both take the name limit; the other texts, such as photo and facebookId, have
// none.
void ReadJson(core::json::ObjectReader& in, CurrentUserInfo& out) {
    in.Fields({Field("id", out.id), Text("name", out.name, kMaxNameLetters),
               Field("photo", out.photo), Field("age", out.age), Field("gender", out.gender),
               Field("level", out.level), Field("experience", out.experience),
               Field("balance", out.balance), Field("max_amount", out.max_amount),
               Field("createTime", out.createTime), Field("facebookId", out.facebookId),
               Text("country", out.country, kMaxNameLetters), Field("vip", out.vip),
               Field("buddies", out.buddies)});
}

void ReadJson(core::json::ObjectReader& in, GetUserInfoResponse& out) {
    in.Fields({Field("success", out.success), Field("info", out.info)});
}

// The record sits under "player" here, but under "info" in GetUserInfoResponse.
void ReadJson(core::json::ObjectReader& in, UpdateUsrInfoData& out) {
    in.Fields({Field("success", out.success), Field("player", out.player)});
}

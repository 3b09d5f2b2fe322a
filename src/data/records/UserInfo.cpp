/*
 * Fills the signed-in player's record from JSON and then reports its token; the name is the one
 * string here read with a letter limit.
 */
#include "data/records/UserInfo.h"

#include "data/json/JsonReader.h"
#include "data/records/CredentialSink.h"
#include "data/records/TextLimits.h"

using core::json::Field;
using core::json::Text;

void ReadJson(core::json::ObjectReader& in, UserInfo& out) {
    in.Fields({Text("userName", out.userName, kMaxNameLetters), Field("id", out.id),
               Field("authToken", out.authToken), Field("photo", out.photo), Field("vip", out.vip),
               Field("canChat", out.canChat), Field("balance", out.balance),
               Field("role", out.role), Field("xp", out.xp), Field("level", out.level)});
    // Has to follow Fields, because the token is not in out before it.
    ReportCredential(out.authToken);
}

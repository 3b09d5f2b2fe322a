#include "data/records/UserInfo.h"

#include "data/json/JsonReader.h"
#include "data/records/CredentialSink.h"

using core::json::Field;

void ReadJson(core::json::ObjectReader& in, UserInfo& out) {
    in.Fields({Field("userName", out.userName), Field("id", out.id),
               Field("authToken", out.authToken), Field("photo", out.photo), Field("vip", out.vip),
               Field("canChat", out.canChat), Field("balance", out.balance),
               Field("role", out.role), Field("xp", out.xp), Field("level", out.level)});
    ReportCredential(out.authToken);
}

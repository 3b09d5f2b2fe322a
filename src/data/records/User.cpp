/*
 * Fills the two login records from JSON by pairing each key with the member that receives it, then
 * passes the credentials just read to ReportCredential.
 */
#include "data/records/User.h"

#include "data/json/JsonReader.h"
#include "data/records/CredentialSink.h"
#include "data/records/TextLimits.h"

using core::json::Field;
using core::json::Text;

void ReadJson(core::json::ObjectReader& in, User& out) {
    in.Fields({Field("success", out.success), Text("cause", out.cause, kMaxDescriptionLetters),
               Field("code", out.code), Field("userId", out.userId),
               Field("authToken", out.authToken), Field("serverLogin", out.serverLogin),
               Field("serverPass", out.serverPass), Field("serverId", out.serverId),
               Field("requireUpdate", out.requireUpdate), Field("xref", out.xref),
               Field("xsig", out.xsig)});
    // serverLogin is not reported, unlike the four strings here. The loop must follow Fields,
    // which puts the values into out; pointers spare a copy of each credential.
    for (const std::string* credential : {&out.authToken, &out.serverPass, &out.xref, &out.xsig})
        ReportCredential(*credential);
}

void ReadJson(core::json::ObjectReader& in, PokerUser& out) {
    in.Fields({Field("userId", out.userId), Field("authToken", out.authToken)});
    ReportCredential(out.authToken);
}

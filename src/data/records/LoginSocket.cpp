/*
 * Reads the login reply and hands its token to the credential sink.
 */
#include "data/records/LoginSocket.h"

#include "data/json/JsonReader.h"
#include "data/records/CredentialSink.h"

using core::json::Field;

void ReadJson(core::json::ObjectReader& in, LoginSocket& out) {
    in.Fields({Field("gameType", out.gameType), Field("userId", out.userId),
               Field("authToken", out.authToken), Field("roomId", out.roomId),
               Field("serverId", out.serverId), Field("success", out.success)});
    // Has to follow Fields, which fills authToken. It runs before IsLogin is checked.
    ReportCredential(out.authToken);
}

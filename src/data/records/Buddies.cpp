/*
 * Reads two answers about other players: a page of buddies, and the whereabouts of the players
 * asked about. Both wrap a success flag and a vector of person records, and each person type has
 * its own overload. Names go through Text with a letter limit, while ids, photos and game data go
 * through Field.
 */
#include "data/records/Buddies.h"

#include "data/json/JsonReader.h"
#include "data/records/TextLimits.h"

using core::json::Field;
using core::json::Text;

void ReadJson(core::json::ObjectReader& in, Buddies& out) {
    in.Fields({Field("success", out.success), Field("buddies", out.buddies),
               Field("bTotal", out.bTotal), Field("bPage", out.bPage),
               Field("bPerPage", out.bPerPage)});
}

// Here id and serverId are text, whereas CheckBuddyResponse::People holds both as int; comparing a
// buddy with a checked player needs a conversion first.
void ReadJson(core::json::ObjectReader& in, Buddies::Buddy& out) {
    in.Fields({Field("id", out.id), Field("accepted", out.accepted), Field("request", out.request),
               Field("online", out.online), Text("login", out.login, kMaxNameLetters),
               Text("name", out.name, kMaxNameLetters), Field("photo", out.photo),
               Field("serverId", out.serverId), Field("gameType", out.gameType),
               Field("gameInfo", out.gameInfo), Field("balance", out.balance)});
}

void ReadJson(core::json::ObjectReader& in, CheckBuddyResponse& out) {
    in.Fields({Field("success", out.success), Field("people", out.people)});
}

void ReadJson(core::json::ObjectReader& in, CheckBuddyResponse::People& out) {
    in.Fields({Field("id", out.id), Text("name", out.name, kMaxNameLetters),
               Field("photo", out.photo), Field("online", out.online),
               Field("serverId", out.serverId), Field("gameType", out.gameType),
               Field("gameInfo", out.gameInfo), Field("balance", out.balance)});
}

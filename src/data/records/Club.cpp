/*
 * Reads the club replies: search pages, the player's own club, badge pictures, club details and
 * member pages. The outer records hold a success flag beside their payload, and the nested ones
 * are read by overloads of their own. The helper is chosen per key: Text where a letter limit
 * applies, AsText for string members and IntOrText for int members in the details and member
 * replies, and Field for the rest. Changing a helper therefore changes which JSON forms a key is
 * read from.
 */
#include "data/records/Club.h"

#include "data/json/JsonReader.h"
#include "data/records/TextLimits.h"

using core::json::AsText;
using core::json::Field;
using core::json::IntOrText;
using core::json::Text;

// Used both for the entries of a search page and for UserClub; a change here touches both replies.
void ReadJson(core::json::ObjectReader& in, Club& out) {
    in.Fields({Field("id", out.id), Field("user_id", out.user_id),
               Text("name", out.name, kMaxNameLetters), Field("users", out.users),
               Field("is_abstract", out.is_abstract), Field("create_time", out.create_time),
               Field("pic", out.pic)});
}

void ReadJson(core::json::ObjectReader& in, Clubs& out) {
    // The search text takes the longer-text limit kMaxDescriptionLetters, not the name limit used
    // for club names.
    in.Fields({Field("success", out.success), Field("total", out.total), Field("page", out.page),
               Field("perPage", out.perPage), Text("q", out.q, kMaxDescriptionLetters),
               Field("list", out.list)});
}

void ReadJson(core::json::ObjectReader& in, UserClub& out) {
    in.Fields({Field("success", out.success), Field("club", out.club)});
}

void ReadJson(core::json::ObjectReader& in, ClubImages& out) {
    in.Fields({Field("success", out.success), Field("pics", out.pics)});
}

void ReadJson(core::json::ObjectReader& in, ClubInfo& out) {
    in.Fields({Field("success", out.success), Field("info", out.info)});
}

// A separate type from Club: it adds bonus, rank, respect and multiplier, and reads the shared id,
// user_id, users, is_abstract and create_time through AsText where Club uses Field.
void ReadJson(core::json::ObjectReader& in, ClubInfo::ClubInfoData& out) {
    in.Fields({AsText("id", out.id), AsText("user_id", out.user_id),
               Text("name", out.name, kMaxNameLetters), AsText("users", out.users),
               AsText("is_abstract", out.is_abstract), AsText("create_time", out.create_time),
               Field("pic", out.pic), AsText("bonus", out.bonus), AsText("rank", out.rank),
               AsText("respect", out.respect), AsText("multiplier", out.multiplier)});
}

void ReadJson(core::json::ObjectReader& in, ClubPeople& out) {
    // The three paging numbers are int members as in Clubs, but are read through IntOrText here
    // and through Field there.
    in.Fields({Field("success", out.success), Field("people", out.people),
               IntOrText("total", out.total), IntOrText("page", out.page),
               IntOrText("perPage", out.perPage), Field("leader", out.leader)});
}

void ReadJson(core::json::ObjectReader& in, ClubPeople::People& out) {
    in.Fields({AsText("id", out.id), Text("name", out.name, kMaxNameLetters),
               Field("photo", out.photo), AsText("rank_chips", out.rank_chips),
               AsText("rank_xp", out.rank_xp), AsText("level", out.level),
               AsText("experience", out.experience), Field("balance", out.balance)});
}

// The member's keys without rank_chips and rank_xp.
void ReadJson(core::json::ObjectReader& in, ClubPeople::Leader& out) {
    in.Fields({AsText("id", out.id), Text("name", out.name, kMaxNameLetters),
               Field("photo", out.photo), AsText("level", out.level),
               AsText("experience", out.experience), Field("balance", out.balance)});
}
